#include "core/line_hand_off.h"

namespace vask {

LineHandOff::LineHandOff(Work work)
    : work_([work = std::move(work)](Batch& batch) {
          for (size_t k = 0; k < batch.lines.size(); ++k) work(batch.lines.line(k), batch.tags[k]);
      }) {}

void LineHandOff::hand() {
    work_.hand(filling_);
    filling_.lines.clear();
    filling_.tags.clear();
}

void LineHandOff::finish() {
    if (!filling_.lines.empty()) hand();
    work_.finish();
}

}  // namespace vask
