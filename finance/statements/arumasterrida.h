#pragma once

#include "finance/statements/aru_codes.h"
#include "finance/statements/aruanne_io.h"
#include "finance/statements/arumaster.h"
#include "finance/statements/arurida.h"

#include <array>

namespace zq::statements {

// A stored statement line. Its TAruMaster side holds plain TAruRida
// sub-lines that the calculation fills at run time; they are never stored,
// read or copied. Reading and writing through either base reads or writes
// the line record.
class TAruMasterRida : public TAruRida, public TAruMaster {
public:
    explicit TAruMasterRida(TAruMaster* owner);

    void LoadFromStream(QIODevice& stream) override;
    void SaveToStream(QIODevice& stream) override;
    QString GetListText() const override;
    void RenumberRefs(qint32 oldNr, qint32 newNr) override;
    TAruRida* NewRida() override;
    bool IsLineContainer() const override;
    // Both answer the owner's GetVersion, so a line being read knows the
    // version of its stream (the newest one when it has no owner).
    qint32 GetVersion() const override;
    qint32 GetCurrentVersion() const override;

    // Every stored field of source except ReaNr, which becomes 0.
    void CopyFrom(const TAruMasterRida& source);
    // The formula of column k (1..15); empty for any other k.
    QString GetSumFormula(int k) const;

    qint32 ReaNr = 0;
    SignFilter iEelmiselt = SignFilter::Koik;
    // Spare: stored, read and copied as it is.
    qint32 VabaArv = 0;
    Grouping GrAlus = Grouping::EiGrupeeri;
    DrillDown TeineDD = DrillDown::Puudub;
    RateDay ReaKursiPaev = RateDay::Puudub;
    bool MuudaMark = false;
    bool Naita = true;
    bool NaitaNullid = true;
    bool OnVeerutiitel = false;
    double Koef = 1.0;
    QString ReaString;
    // Sum[0] is the formula of column 1 ("Sum1"), Sum[14] of column 15.
    std::array<QString, kSumCount> Sum;
    // Filter[0] is filter 1 ("Konto:"), Filter[8] the hide condition.
    std::array<QString, kFilterCount> Filter;
};

} // namespace zq::statements
