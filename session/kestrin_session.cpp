// The program kestrin-session: an experiment session for one observer, or a summary of sessions.
#include <string>
#include <vector>

#include "session/session_program.h"

int main(int argc, char* argv[]) {
    return kestrin::SessionMain(std::vector<std::string>(argv + 1, argv + argc));
}
