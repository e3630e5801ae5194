#include "tests/ledger/journal/kanne_fixture.h"
