// Keeps the library non-empty until its first real source lands.
namespace ZOR::detail { int game_play_module_anchor = 0; }
