// The machine's sound output where the suite was built without the sound library: every tone keeps
// its time on the console's clock and is not heard.
#include "speaker/speaker.h"

namespace console {

std::unique_ptr<Speaker> openSystemSpeaker(std::chrono::steady_clock::time_point /*origin*/) {
  return std::make_unique<SilentSpeaker>();
}

}  // namespace console
