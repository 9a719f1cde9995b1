// Anchors the game library: its engine and game objects come in whole from their archives.
extern "C" int tovanu_library_version() { return 1; }
