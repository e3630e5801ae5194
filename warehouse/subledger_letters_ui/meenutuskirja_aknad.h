#pragma once

#include "warehouse/subledger_letters/mkldokengines.h"

namespace zq::warehouse {

// What the reminder letters' windows ask of the program: the fee invoices'
// engine, a letter's window and the windows of its documents. The warehouse
// program's sub-ledger commands implement it; a window without one opens
// nothing and deletes no fee invoice.
class TMeenutuskirjaAknad : public TMkLDokEngines {
public:
    // A letter's window, or its open one brought forward.
    virtual void OpenLetter(int letterId) = 0;
    // A document by its class (1 cash, 2 stock).
    virtual void OpenDokByClass(int id, int dokKlass) = 0;
    // A stock document's version (0: as stored).
    virtual void OpenLDok(int headId, int versioon) = 0;
};

} // namespace zq::warehouse
