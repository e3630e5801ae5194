#include "finance/shell/fmmain.h"

namespace zq::finance {

void TfmMain::EditKonteering(int /*source*/, int /*kontId*/) {}

} // namespace zq::finance
