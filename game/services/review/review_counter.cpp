/*
 * Defines the review request count, with zero as its initial value.
 */
#include "game/services/review/review_counter.h"

namespace lh {

int ReviewCounter::reviewRequests = 0;

}  // namespace lh
