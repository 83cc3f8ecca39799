// The phone's entry point: SDL's Java activity loads libmain.so and calls
// SDL_main, which runs the game's own main (compiled as BusgameMain into
// this library).
int BusgameMain(int argc, char** argv);

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    return BusgameMain(argc, argv);
}
