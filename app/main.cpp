// The entry point of the window program: arguments are not used.
#include "app/application.h"

int main(int argc, char** argv) {
    startUp(".");
    return runMainLoop();
}
