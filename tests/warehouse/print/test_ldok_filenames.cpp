#include "tests/warehouse/print/ldok_print_fixture.h"
