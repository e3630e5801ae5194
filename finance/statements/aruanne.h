#pragma once

#include "finance/statements/aru_codes.h"
#include "finance/statements/arumaster.h"
#include "finance/statements/arumasterrida.h"

#include <QDate>

namespace zq::statements {

// One statement description: the header and its numbered TAruMasterRida
// lines, read and written whole in the description stream (".zqa" files,
// ARU_BIN of ARU_TIITEL and its history).
class TAruanne : public TAruMaster {
public:
    TAruanne() = default;

    TAruRida* NewRida() override;
    // The whole description. A stream too short for the opening or with
    // another magic raises EAruFormat and leaves the description as it was
    // (but for Versioon once the opening was read). Any later failure raises
    // EAruDamaged naming the place; the description is then left with the
    // name and title "Viga" and no lines.
    void LoadFromStream(QIODevice& stream) override;
    // Always the newest version with every field.
    void SaveToStream(QIODevice& stream) override;
    bool IsLineContainer() const override;
    qint32 GetVersion() const override;
    qint32 GetCurrentVersion() const override;

    // After a line's number changed from oldNr to newNr: every formula
    // reference "R<oldNr>:" of every line (text cells too, the hide condition
    // not) becomes "R<newNr>:". Nothing when the numbers are equal or oldNr
    // is 0.
    virtual void RenumberRowRefs(qint32 oldNr, qint32 newNr);

    // The description from a ".zqa" file / into one (a failed write leaves
    // the file as it was). A failure is shown: its own message (such as
    // "Tundmatu failiformaat"), else "Tundmatu süsteemi viga"; the answer is
    // then false.
    bool LoadFromFile(const QString& fileName);
    bool SaveToFile(const QString& fileName);

    // Chart-of-accounts kind of a central description; not in the stream.
    QString KplaanId;
    qint32 Versioon = 0;
    QString AruNimi;
    QString AruTiitel;
    RateDay KursiPaev = RateDay::Puudub;
    // Null when not set (stored as 0).
    QDate KehtivAlates;
    QDate KehtivKuni;
    // Names of the detail-row sums to export, ";"-separated; empty: all.
    QString DetRidadeExpSummad;

private:
    void readHeader(QIODevice& stream);
};

} // namespace zq::statements
