/*
 * Lists the countries of the central database and hands back the code and name of the one chosen.
 * Both constructors fetch the main data module first and then build the same window on its country
 * dataset. A picker may fill the search edits through the two setters; BuildSelectSQL reads them
 * when the query is composed.
 */
#include "registers/fmriigid.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"

#include <QLineEdit>

using namespace zq::util;

namespace zq::registers {

namespace {
// The module is kept as a reference, which cannot be empty, so the pointer is tested here, inside
// the initialiser list. Without a module the constructor throws and no window comes into being.
zq::maindata::TdmMainData& mainDataOf(zq::ui::TWindowServices& services) {
    if (!services.dmMainData)
        throw EZQError(_("Andmemoodul puudub: riikide nimekirja ei saa avada"));
    return *services.dmMainData;
}
} // namespace

TfmRiigid::TfmRiigid(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_dm(mainDataOf(services)) {
    buildWindow();
}

TfmRiigid::TfmRiigid(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans, int mode)
    : TfmListTransBaas(services, owner, trans, mode)
    , m_dm(mainDataOf(services)) {
    buildWindow();
}

// Uses m_dm, so it is called from the constructor bodies, after that reference is bound.
void TfmRiigid::buildWindow() {
    setObjectName(QStringLiteral("fmRiigid"));
    setWindowTitle(_("Riigid"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    DataSource1->setDataSet(&m_dm.classifiers().quYldRiigid());
}

void TfmRiigid::BuildSelectSQL(QStringList& lines) {
    CodeNameSearch search;
    search.table = QStringLiteral("RIIGID");
    // The columns are named one by one. The two alias fields are searched below but not selected,
    // so a country can be found by an alias that its row does not show.
    search.columns = QStringLiteral("RIIGI_KOOD, RIIGI_NIMI, RIIGI_NIMI_ENG, ON_EU, RIIGI_ISO_KOOD_3, "
                                    "RIIGI_ISO_NUMBER_3, ON_SEPA, ON_IBAN");
    search.codeField = QStringLiteral("RIIGI_KOOD");
    search.codeMatch = CodeMatch::UpperText;
    search.nameFields =
        QStringList{QStringLiteral("RIIGI_NIMI"), QStringLiteral("RIIGI_NIMI_ENG"),
                    QStringLiteral("RIIGI_NIMI_ALIAS"), QStringLiteral("RIIGI_NIMI_ENG_ALIAS")};
    // The collation is taken from the central database, not the company's, since it has to suit
    // the table being searched.
    search.collate = m_dm.GetDbCollate(m_dm.GetKeskbaas());
    search.kood = edKood->text();
    search.nimi = edNimi->text();
    lines << boundSearchLines(*this, codeNameSelect(search));
}

// With no dataset the previous result is kept. Code and name are passed on as stored, without
// trimming.
void TfmRiigid::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    ResultKey = ds->value(QStringLiteral("RIIGI_KOOD")).toString();
    ResultName = ds->value(QStringLiteral("RIIGI_NIMI")).toString();
}

void TfmRiigid::RegisterSaveControls() {
    // The base class's controls are registered first, then the two search edits under their field
    // names.
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("RIIGI_KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("RIIGI_NIMI"), QString());
}

// Replaces what was in the edit; the name search is left alone, so text already there still counts
// in the next select.
void TfmRiigid::setSearchCode(const QString& text) {
    edKood->setText(text);
}

void TfmRiigid::setSearchName(const QString& text) {
    edNimi->setText(text);
}

} // namespace zq::registers
