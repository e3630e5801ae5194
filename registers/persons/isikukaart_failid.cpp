// The files a person card keeps in its blob columns.

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/translation.h"
#include "registers/persons/isikukaart.h"

#include <QFile>
#include <QFileInfo>

namespace zq::persons {

using zq::util::_;

// Tells the other file methods where a file lives: sisu gets the name of its blob column, nimi
// that of its file-name column. The contract file belongs to the current row of quLepingud, so
// those methods act on whichever contract is current; the other two files sit on the card row.
zq::db::DataSet* TdmIsikuKaart::failiRida(TKaardiFail fail, QString& sisu, QString& nimi) {
    switch (fail) {
    case TKaardiFail::Leping:
        sisu = QStringLiteral("LEPINGU_FAIL");
        nimi = QStringLiteral("LEPINGU_FAILINIMI");
        return &quLepingud();
    case TKaardiFail::Pilt:
        sisu = QStringLiteral("ISIK_PILT_FAIL");
        nimi = QStringLiteral("ISIK_PILT_FAILINIMI");
        return m_quIsikuKaart.get();
    case TKaardiFail::Dokument:
        sisu = QStringLiteral("ISIK_DOK_FAIL");
        nimi = QStringLiteral("ISIK_DOK_FAILINIMI");
        return m_quIsikuKaart.get();
    }
    return nullptr;
}

QString TdmIsikuKaart::FailiNimi(TKaardiFail fail) {
    QString sisu, nimi;
    zq::db::DataSet* ds = failiRida(fail, sisu, nimi);
    if (!ds || !ds->isActive() || ds->isEmpty())
        return {};
    return ds->value(nimi).toString().trimmed();
}

bool TdmIsikuKaart::OnFail(TKaardiFail fail) {
    QString sisu, nimi;
    zq::db::DataSet* ds = failiRida(fail, sisu, nimi);
    if (!ds || !ds->isActive() || ds->isEmpty())
        return false;
    // Both parts must be there. A row with a name but a null blob still answers FailiNimi, yet
    // counts as having no file here.
    return !ds->fieldByName(sisu).isNull() && !ds->value(nimi).toString().trimmed().isEmpty();
}

bool TdmIsikuKaart::LisaFail(TKaardiFail fail, const QString& path) {
    if (!isEditable())
        return false;
    QString sisu, nimi;
    zq::db::DataSet* ds = failiRida(fail, sisu, nimi);
    if (!ds || !ds->isActive())
        return false;
    // A contract file belongs to a contract row.
    if (fail == TKaardiFail::Leping && ds->isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw zq::util::EZQError(_("Faili '%s' ei saa lugeda").replace(QStringLiteral("%s"), path));
    // The bytes are read before the row goes into edit, so an unreadable path throws with the row
    // untouched. The row is then left in edit; posting it is up to the caller.
    const QByteArray bytes = file.readAll();
    if (!ds->isEditing())
        ds->edit();
    ds->setValue(sisu, bytes);
    ds->setValue(nimi, QFileInfo(path).fileName());
    return true;
}

bool TdmIsikuKaart::EemaldaFail(TKaardiFail fail) {
    if (!isEditable())
        return false;
    QString sisu, nimi;
    zq::db::DataSet* ds = failiRida(fail, sisu, nimi);
    if (!ds || !ds->isActive() || ds->isEmpty())
        return false;
    // One filled part is enough to go on, so a name without bytes can be cleared too.
    if (ds->fieldByName(sisu).isNull() && ds->value(nimi).toString().trimmed().isEmpty())
        return false;
    if (!ds->isEditing())
        ds->edit();
    ds->fieldByName(sisu).clear();
    ds->fieldByName(nimi).clear();
    return true;
}

bool TdmIsikuKaart::SalvestaFail(TKaardiFail fail, const QString& path) {
    if (!OnFail(fail))
        return false;
    QString sisu, nimi;
    // OnFail has already found an open dataset with a row, so the pointer needs no second check.
    zq::db::DataSet* ds = failiRida(fail, sisu, nimi);
    zq::util::writeFileAtomically(path, ds->value(sisu).toByteArray());
    return true;
}

} // namespace zq::persons
