#pragma once

namespace zq::subledger {

// How the program opens a sub-ledger row's source document (ALUSDOK_ID,
// ALUSDOK_LIIK: 1 cash, 2 stock) in its window.
class TReskontraDokOpener {
public:
    virtual ~TReskontraDokOpener() = default;
    virtual void OpenDokByClass(int id, int liik) = 0;
};

} // namespace zq::subledger
