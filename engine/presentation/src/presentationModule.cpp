// Keeps the library non-empty until its first real source lands.
namespace ZOR::detail { int engine_presentation_module_anchor = 0; }
