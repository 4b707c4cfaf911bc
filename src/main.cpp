// The command line of the game.
#include <CLI/CLI.hpp>

#include <iostream>

#ifndef TS_VERSION
#define TS_VERSION "dev"
#endif

int main(int argc, char** argv) {
    CLI::App app{"Tumblestack Mogul: launch a crew of rag dolls down a mountain and get paid for the bruises."};
    app.set_version_flag("--version", std::string("tumblestack ") + TS_VERSION);
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "Folder for the save and the log (default $XDG_DATA_HOME/tumblestack)");
    app.require_subcommand(0, 1);
    CLI11_PARSE(app, argc, argv);
    std::cout << "tumblestack " << TS_VERSION << ": no window yet; see --help\n";
    return 0;
}
