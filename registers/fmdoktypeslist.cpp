/*
 * Shows document types in a searchable list that picks a code but offers no editing. Both
 * constructors share build() for the controls; the longer one can also limit the list to one class
 * and put another data set behind the grid. The search edits and DokKlass are read when the SELECT
 * is built, and the same two edits are registered for saving under a section name that depends on
 * a preference.
 */
#include "registers/fmdoktypeslist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

TfmDokTypesList::TfmDokTypesList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                 QWidget* owner)
    : TfmListTransBaas(services, owner) {
    build();
    DataSource1->setDataSet(&dm.quDokTypes());
}

TfmDokTypesList::TfmDokTypesList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                 QWidget* owner, int dokKlass, zq::db::DataSource* dataSource,
                                 bool showTehLiigid, int mode, bool browse, zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans, browse, mode) {
    build();
    // The class is stored after the base constructor has run, so it affects the SELECT only when
    // BuildSelectSQL is called later.
    DokKlass = dokKlass;
    // A data source that is given but has no data set counts the same as none: both fall back to
    // quDokTypes.
    DataSource1->setDataSet(dataSource && dataSource->dataSet() ? dataSource->dataSet() : &dm.quDokTypes());
    // The button is there for callers that want it; it does nothing here.
    btTehinguliigid->setVisible(showTehLiigid);
    btTehinguliigid->setEnabled(showTehLiigid);
}

void TfmDokTypesList::build() {
    setObjectName(QStringLiteral("fmDokTypesList"));
    setWindowTitle(_("Dokumenditüübid"));
    edID = addSearchEdit(*this, QStringLiteral("edID"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    btTehinguliigid = new QPushButton(_("&Tehinguliigid"), Panel2);
    btTehinguliigid->setObjectName(QStringLiteral("btTehinguliigid"));
    btTehinguliigid->setAutoDefault(false);
    // Hidden and disabled is the starting state, which the short constructor leaves as it is.
    btTehinguliigid->setVisible(false);
    btTehinguliigid->setEnabled(false);
    if (auto* row = qobject_cast<QBoxLayout*>(Panel2->layout()))
        row->addWidget(btTehinguliigid);
    // The buttons are switched off once here, and the empty SetupEditButtons override has no code
    // that would turn them on again.
    for (QPushButton* b : {btLias, btKustuta, btMuuda}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
}

void TfmDokTypesList::BuildSelectSQL(QStringList& lines) {
    CodeNameSearch search;
    search.table = QStringLiteral("DOK_TYYP");
    search.columns = QStringLiteral("DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS");
    search.codeField = QStringLiteral("DOK_TYYP_KOOD");
    search.codeMatch = CodeMatch::UpperBoth;
    search.nameFields = QStringList{QStringLiteral("DOK_TYYP_NIMI")};
    search.nameMatch = NameMatch::Pattern;
    // Zero adds no class condition. With DokKlass 3 the search gets the pair DOK_KLASS and 3 on
    // top of the code and name conditions.
    if (DokKlass != 0)
        search.equals << qMakePair(QStringLiteral("DOK_KLASS"), QVariant(DokKlass));
    search.kood = edID->text();
    search.nimi = edNimi->text();
    lines << boundSearchLines(*this, codeNameSelect(search));
}

void TfmDokTypesList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // Without a current row ResultKey stays as it was. ResultName isn't set by this window at all.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed();
}

void TfmDokTypesList::RegisterSaveControls() {
    AddSaveControl(edID, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

QString TfmDokTypesList::GetSaveSection() {
    // The comparison is exact and case-sensitive: "True", "1" or a missing entry all count as off,
    // and the section name is then empty.
    const bool keep = TUTF8IniFile(zq::maindata::GetMainIniFileName())
                          .ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("cbSalvestaDokType"),
                                      QString()) == QLatin1String("true");
    return keep ? QStringLiteral("DOKTYYBI_OTSING") : QString();
}

void showDokTypes(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    // Class 0 and no data source mean every class from the main module's data set. The list lives
    // on the stack and runs modally, and nothing is read from it after exec, so a picked code has
    // no effect here.
    TfmDokTypesList list(services, dm, nullptr, 0, nullptr, false, readOnlyRightMode(dm), true,
                         &dm.trBaasAndmed());
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
