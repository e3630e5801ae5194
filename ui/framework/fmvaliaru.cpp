#include "ui/framework/fmvaliaru.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "ui/framework/formdesceditorservices.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace zq::ui {

TfmValiAru::TfmValiAru(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
                       zq::db::Transaction* transaction, bool browse)
    : TfmListTransBaas(services, owner, transaction, browse, 0) {
    setWindowTitle(QStringLiteral("Vali aruanne"));
    resize(707, height());
    if (dataSource)
        DataSource1->setDataSet(dataSource->dataSet());
    buildSearchPanel();
    SetupEditButtons();
    setColumns({{QStringLiteral("ARU_ID"), QStringLiteral("ID"), 36},
                {QStringLiteral("ARU_NIMI"), QStringLiteral("Aruande nimi"), 307},
                {QStringLiteral("ARU_TIITEL"), QStringLiteral("Aruande tiitel"), 326},
                {QStringLiteral("KEHTIV_ALATES"), QStringLiteral("KehtivAlates"), 0},
                {QStringLiteral("KEHTIV_KUNI"), QStringLiteral("KehtivKuni"), 0},
                {QStringLiteral("LAST_MOD"), QStringLiteral("ViimatiMuudetud"), 0}});
}

TfmValiAru::TfmValiAru(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
                       zq::db::Transaction* transaction, bool browse, const QString& chartKind)
    : TfmValiAru(services, owner, dataSource, transaction, browse) {
    ShowChartColumn = true;
    ChartKind = chartKind;
}

void TfmValiAru::buildSearchPanel() {
    auto* row = static_cast<QHBoxLayout*>(Panel1->layout());
    Panel1->setMinimumHeight(30);
    Label1 = new QLabel(QStringLiteral("Aruande &nimi:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    edNimi = new QLineEdit(Panel1);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    edNimi->setFixedWidth(147);
    Label1->setBuddy(edNimi);
    Label2 = new QLabel(QStringLiteral("Sisu:"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    edSisu = new QLineEdit(Panel1);
    edSisu->setObjectName(QStringLiteral("edSisu"));
    edSisu->setFixedWidth(121);
    row->insertWidget(0, Label1);
    row->insertWidget(1, edNimi);
    row->insertWidget(2, Label2);
    row->insertWidget(3, edSisu);
    connect(edNimi, &QLineEdit::textChanged, this, [this] { MarkSearchChanged(edNimi); });
    connect(edSisu, &QLineEdit::textChanged, this, [this] { MarkSearchChanged(edSisu); });
}

void TfmValiAru::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    for (QPushButton* b : {btPuhasta, btKustuta, btMuuda}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
}

ReportPickerSearch TfmValiAru::search() const {
    ReportPickerSearch s{edNimi->text(), edSisu->text(), QString()};
    if (zq::maindata::TdmMainData* dm = Services().dmMainData; dm && GetDataSet())
        s.collation = dm->GetDbCollate(*GetDataSet());
    return s;
}

void TfmValiAru::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this, valiAruSql(search(), ShowChartColumn, !ChartKind.isEmpty()));
    if (auto* q = qobject_cast<zq::db::QueryDataSet*>(GetDataSet()); q && !ChartKind.isEmpty())
        q->setParam(QStringLiteral("KPLAAN_ID"), ChartKind);
}

void TfmValiAru::AfterQueryOpen() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    for (zq::db::Field* f : ds->fieldList())
        f->setVisible(false);
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns.at(i);
        if (zq::db::Field* f = ds->findField(c.field)) {
            f->setDisplayLabel(c.title);
            f->setVisible(true);
            if (c.width > 0)
                setGridLayoutColumnWidth(DBGrid1, i, c.width);
        }
    }
    if (ShowChartColumn)
        if (zq::db::Field* f = ds->findField(QStringLiteral("KPLAAN_ID")))
            f->setVisible(true);
}

void TfmValiAru::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->currentRow() < 0)
        return;
    const zq::db::Field& key = ds->fieldByName(keyField());
    ChosenId = key.asInteger();
    ResultKey = key.asString();
}

void TfmValiAru::prepareNewRow(zq::db::DataSet& ds) {
    ds.setValue(QStringLiteral("ARU_NIMI"), QStringLiteral(""));
}

// "Lisa": a new empty description, posted at once, whose key goes back.
void TfmValiAru::AddRecord() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    if (!ds->isActive())
        RunQuery(true);
    ds->insert();
    AfterInsert();
    prepareNewRow(*ds);
    if (PostCurrent() <= 0 || ds->isEditing())
        return;
    SetResult();
    closeWithResult(QDialog::Accepted);
}

// --- members -----------------------------------------------------------------

TfmValiAruL::TfmValiAruL(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
                         zq::db::Transaction* transaction, bool browse, int aruTyyp)
    : TfmValiAru(services, owner, dataSource, transaction, false)
    , AruTyyp(aruTyyp) {
    BrowseMode = browse;
    setColumns({{QStringLiteral("L_ARU_ID"), QStringLiteral("ID"), 36},
                {QStringLiteral("ARU_NIMI"), QStringLiteral("Aruande nimi"), 307},
                {QStringLiteral("ARU_TIITEL"), QStringLiteral("Aruande tiitel"), 326},
                {QStringLiteral("LAST_MOD"), QStringLiteral("ViimatiMuudetud"), 0}});
}

void TfmValiAruL::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this, valiAruLSql(search(), AruTyyp));
}

void TfmValiAruL::prepareNewRow(zq::db::DataSet& ds) {
    ds.setValue(QStringLiteral("ARU_TYYP"), AruTyyp);
}

TfmValiEkrVorm::TfmValiEkrVorm(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
                               zq::db::Transaction* transaction, bool browse, int dokKlass)
    : TfmValiAru(services, owner, dataSource, transaction, browse)
    , DokKlass(dokKlass) {
    setWindowTitle(QStringLiteral("Vali ekraanivorm"));
    Label1->setText(QStringLiteral("Vormi nimi:"));
    setColumns({{QStringLiteral("VORM_ID"), QStringLiteral("ID"), 0},
                {QStringLiteral("VORM_NIMI"), QStringLiteral("Vormi nimi"), 335},
                {QStringLiteral("LAST_MOD"), QStringLiteral("ViimatiMuudetud"), 0}});
}

void TfmValiEkrVorm::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this, valiVormSql(search(), DokKlass, printForms()));
}

void TfmValiEkrVorm::prepareNewRow(zq::db::DataSet& ds) {
    ds.setValue(QStringLiteral("VORM_NIMI"), QStringLiteral(""));
    ds.setValue(QStringLiteral("DOK_KLASS"), DokKlass);
}

TfmValiTrykiVorm::TfmValiTrykiVorm(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
                                   zq::db::Transaction* transaction, bool browse, int dokKlass)
    : TfmValiEkrVorm(services, owner, dataSource, transaction, browse, dokKlass) {
    setWindowTitle(QStringLiteral("Vali trükivorm"));
}

TfmValiKont::TfmValiKont(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
                         zq::db::Transaction* transaction, bool browse)
    : TfmValiAru(services, owner, dataSource, transaction, browse) {
    setWindowTitle(QStringLiteral("Vali konteering"));
    Label1->setText(QStringLiteral("Konteeringu nimi:"));
    setColumns({{QStringLiteral("KONT_ID"), QStringLiteral("ID"), 36},
                {QStringLiteral("KONTO_NIMI"), QStringLiteral("Konteeringu nimi"), 335},
                {QStringLiteral("LAST_MOD"), QStringLiteral("ViimatiMuudetud"), 0}});
    SetupEditButtons();
}

void TfmValiKont::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this, valiKontSql(search()));
}

// Unlike the other pickers this one also deletes and "changes" rows; only
// the clear button goes.
void TfmValiKont::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    btPuhasta->setVisible(false);
    btPuhasta->setEnabled(false);
}

void TfmValiKont::prepareNewRow(zq::db::DataSet& ds) {
    ds.setValue(QStringLiteral("KONTO_NIMI"), QStringLiteral(""));
}

std::optional<int> TWindowScreenFormChooser::ChooseScreenForm(QWidget* owner, zq::db::DataSource& source,
                                                              zq::db::Transaction& tr, int dokKlass) {
    if (!m_services)
        return std::nullopt;
    return chooseScreenForm(*m_services, owner, source, tr, dokKlass);
}

std::optional<int> chooseScreenForm(TWindowServices& services, QWidget* owner, zq::db::DataSource& source,
                                    zq::db::Transaction& transaction, int dokKlass) {
    TfmValiEkrVorm chooser(services, owner, &source, &transaction, false, dokKlass);
    chooser.AfterConstruction();
    if (chooser.exec() != QDialog::Accepted || chooser.ChosenId == 0)
        return std::nullopt;
    return chooser.ChosenId;
}

std::optional<int> choosePrintForm(TWindowServices& services, QWidget* owner, zq::db::DataSource& source,
                                   zq::db::Transaction& transaction, int dokKlass) {
    TfmValiTrykiVorm chooser(services, owner, &source, &transaction, false, dokKlass);
    chooser.AfterConstruction();
    if (chooser.exec() != QDialog::Accepted || chooser.ChosenId == 0)
        return std::nullopt;
    return chooser.ChosenId;
}

std::optional<int> choosePostingDescription(TWindowServices& services, QWidget* owner,
                                            zq::db::DataSource& source, zq::db::Transaction& transaction) {
    TfmValiKont chooser(services, owner, &source, &transaction, true);
    chooser.AfterConstruction();
    if (chooser.exec() != QDialog::Accepted || chooser.ChosenId == 0)
        return std::nullopt;
    return chooser.ChosenId;
}

} // namespace zq::ui
