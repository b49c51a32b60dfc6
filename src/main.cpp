// The kickstand executable.
#include "engine/core/log.h"

int main() {
    ks::Log::Info("kickstand: starting");
    return 0;
}
