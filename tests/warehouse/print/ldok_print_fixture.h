#pragma once

#include "tests/warehouse/stockdocs/ldok_fixture.h"
