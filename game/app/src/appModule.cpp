// Keeps the library non-empty until its first real source lands.
namespace ZOR::detail { int game_app_module_anchor = 0; }
