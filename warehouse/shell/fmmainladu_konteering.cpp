#include "warehouse/shell/fmmainladu.h"

namespace zq::warehouse {

void TfmMainLadu::EditKonteering(int /*source*/, int /*kontId*/) {}

} // namespace zq::warehouse
