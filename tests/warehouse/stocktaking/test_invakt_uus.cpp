#include "tests/warehouse/stocktaking/invakt_fixture.h"
