// The received e-invoices window: its filter kept with the list, the
// intake and row commands handed to the import module, and the rules of
// which command applies to the current row.
#include "posting/einvoice_imp_ui/fmearveimplist.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/schema.h"
#include "core/maindata/attd_files.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "posting/einvoice_imp_ui/earveimpgrid.h"
#include "posting/einvoice_imp_ui/earveimplistdata.h"
#include "ui/framework/fmpvvsetvajakont.h"
#include "ui/framework/fmtekstivaataja.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QUrl>

namespace zq::einvoice_imp {

using zq::util::_;

namespace {

// The names under which the date conditions are kept in the list's filter. ApplyFilter stores and
// restoreFilter looks up by the same names, so a change must reach both.
const QString kArveKuup = QStringLiteral("INVOICE_DATE");
const QString kImpKuup = QStringLiteral("IMPORTED");
// The grid's columns in their order; the hidden ones the window reads.
const zq::edoc::TEDocListColumn kColumns[] = {
    {"E_ARVE_IMP_ID", "#", 0, false},
    {"INVOICE_ID", "invoiceId", 10, true},
    {"DOCUMENT_NAME", "DokNimi", 10, true},
    {"INVOICE_DATE", "ArveKuup", 0, true},
    {"INVOICE_NUMBER", "ArveNr", 10, true},
    {"INVOICE_TYPE", "Tüüp", 5, true},
    {"SELLER_NAME", "MüüjaNimi", 22, true},
    {"SELLER_REGNUMBER", "MüüjaRegNr", 12, true},
    {"INVOICE_CONTENT_TEXT", "ArveSelgitus", 18, true},
    {"TOTAL_SUM", "ArveSumma", 12, true},
    {"VAL_KOOD", "Val", 4, true},
    {"TEE_DOK_KANNE", "Aktiivne", 7, true},
    {"KANDE_NR", "KandeNr", 0, true},
    {"L_DOK_NR", "LaoDokNr", 0, true},
    {"IMPORTED", "Imporditud", 0, true},
    {"SRC_TYPE_ID", "Päritolu", 0, true},
    {"IMP_SESS_ID", "ImpSessId", 0, true},
    {"E_ARVE_ATTACH_FILENAME", "E_Arve_Manus", 14, true},
    {"KANDE_HEAD_ID", "", 0, false},
    {"KANDE_STATE", "", 0, false},
    {"L_DOK_HEAD_ID", "", 0, false},
    {"L_DOK_STATE", "", 0, false},
};

} // namespace

// The order matters: the buttons, menus and filter fields must exist before applyChannel and
// restoreFilter use them. The list may be left from an earlier window, so its callbacks are set
// anew here, and the filter comes back last.
TfmEArveImpList::TfmEArveImpList(zq::ui::TWindowServices& services, TEArveImpListData& listData,
                                 TEArveImpListHost& host, QWidget* owner)
    : TfmEDocImpListBaas(services, owner)
    , m_imp(listData.imp())
    , m_data(listData)
    , m_host(host) {
    setObjectName(QStringLiteral("fmEArveImpList"));
    setWindowTitle(_("E-arvete vastuvõtmine"));
    // The module asks through the window for the files and the save path.
    m_lent = std::make_unique<TEArveImpAkenScope>(m_imp, static_cast<TEArveImpAken&>(*this));
    zq::db::QueryDataSet& list = m_data.quEArveImpList();
    // The columns take their captions each time the list opens.
    list.afterOpen = [this](zq::db::DataSet&) { labelColumns(); };
    // This can fire before the buttons are built, which rowChanged checks for itself.
    list.afterScroll = [this](zq::db::DataSet&) { rowChanged(); };
    buildFilter();
    buildButtons();
    buildMenu();
    DBGrid1->setItemDelegate(new TEArveImpGridDelegate(DBGrid1));
    zq::ui::onKeyPress(DBGrid1, [this](QKeyEvent* key) { return DBGrid1KeyPress(key); });
    // The whole document menu pops up where the right button is released
    // (DBGrid1MouseUp), not where it went down.
    DBGrid1->setContextMenuPolicy(Qt::PreventContextMenu);
    MasterDataSource->setDataSet(&list);
    applyChannel();
    restoreFilter();
}

// The list lives on after the window. Its callbacks hold this window's address, so they are
// cleared before the list is closed, and the module loses its access to the window before anything
// else is taken apart.
TfmEArveImpList::~TfmEArveImpList() {
    m_lent.reset();
    zq::db::QueryDataSet& list = m_data.quEArveImpList();
    list.afterOpen = nullptr;
    list.afterScroll = nullptr;
    MasterDataSource->setDataSet(nullptr);
    list.close();
}

// The counter puts the new widgets in their order before those already in the panel's row. If the
// panel has no box layout they are created but not placed.
void TfmEArveImpList::buildFilter() {
    auto* row = qobject_cast<QBoxLayout*>(panFilter->layout());
    int at = 0;
    auto put = [&](QWidget* w) {
        if (row)
            row->insertWidget(at++, w);
    };
    put(new QLabel(_("&Filter:"), panFilter));
    auto edit = [&](const char* name, const QString& label, const QString& hint) {
        put(new QLabel(label, panFilter));
        auto* e = new QLineEdit(panFilter);
        e->setObjectName(QLatin1String(name));
        e->setToolTip(hint);
        // The key handler sits on each date field, so keys typed there can apply the filter.
        zq::ui::onKeyPress(e, [this](QKeyEvent* k) { return UpdateFilterOnKeyDown(k); });
        put(e);
        return e;
    };
    edEArveKuupFilt = edit("edEArveKuupFilt", _("Arvekuup:"), _("Arvekuupäeva tingimus"));
    edImpKuupFilt = edit("edImpKuupFilt", _("Imp.kuup:"), _("Importimise kuupäeva tingimus"));
    // The check boxes come through the same helper and so continue right after the date fields.
    addActiveBoxes(panFilter, put);
    makeInfoPanel([this] { OnEArveNaitaInfotClick(); });
}

void TfmEArveImpList::buildButtons() {
    auto button = [this](const char* name, const QString& caption, const QString& hint, auto slot) {
        return addRowButton(name, caption, hint, slot);
    };
    // The menu is created later, in buildMenu, which works because the pointer is read when the
    // button is clicked. The point at the button's height opens the menu just below it.
    btImpordi = button("btImpordi", _("Tõm&ba"), QString(), [this] {
        mnuEArveteImport->popup(btImpordi->mapToGlobal(QPoint(0, btImpordi->height())));
    });
    // The flag tells whether the current row or the whole list is posted.
    btKonteeri = button("btKonteeri", _("Kont&eeri"), QString(), [this] { btKonteeriClick(false); });
    btKonteeriKoik =
        button("btKonteeriKoik", _("Konteeri &kõik"), QString(), [this] { btKonteeriClick(true); });
    btMargiVajaTeha =
        button("btMargiVajaTeha", _("&Märgi..."),
               _("Märgi kandeks/laodokumendiks tegemise vajadus (aktiivsus)"), [this] { MarkNeed(); });
    btTegevused = button("btTegevused", QStringLiteral("..."), _("Tegevused"), [this] {
        Dokument1->popup(btTegevused->mapToGlobal(QPoint(0, btTegevused->height())));
    });
}

// Fits the inherited document menu to this window. Items placed before mnuAvaDokument appear in
// the order of the calls below, so moving a call moves the item. The inherited parts that may be
// absent are tested first.
void TfmEArveImpList::buildMenu() {
    if (mnuTeabeSysteem)
        mnuTeabeSysteem->menuAction()->setVisible(false);
    if (mnuSepTsLingidBefore)
        mnuSepTsLingidBefore->setVisible(false);
    if (msepAvaDokBefore)
        msepAvaDokBefore->setVisible(true);
    // Without an action to stand before, the item goes to the end of the menu.
    auto item = [&](QMenu* into, QAction* before, const char* name, const QString& caption, auto slot) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        if (before)
            into->insertAction(before, a);
        else
            into->addAction(a);
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuEArveteImport = new QMenu(_("Tõm&ba e-arved"), this);
    mnuEArveteImport->setObjectName(QStringLiteral("mnuEArveteImport"));
    Dokument1->insertMenu(mnuAvaDokument, mnuEArveteImport);
    mnuEArveteImportFailist = item(mnuEArveteImport, nullptr, "mnuEArveteImportFailist", _("Failist"),
                                   [this] { ImportEInvoices(mnuEArveteImportFailist->data().toInt()); });
    // The kind travels in the action's data, so both import items share one command and the ERP
    // item can get its kind later from applyChannel.
    mnuEArveteImportFailist->setData(static_cast<int>(EInvoiceSourceKind::File));
    mnuEArveteImportERP =
        item(mnuEArveteImport, nullptr, "mnuEArveteImportERP", _("Import ERP liidese kaudu"),
             [this] { ImportEInvoices(mnuEArveteImportERP->data().toInt()); });
    mnuNaitaEArveXmlSisu = item(Dokument1, mnuAvaDokument, "mnuNaitaEArveXmlSisu", _("Näita e-arve xml sisu"),
                                [this] { ShowInvoiceXml(); });
    mnuAvaEArveLink = item(Dokument1, mnuAvaDokument, "mnuAvaEArveLink", _("Ava ERP dokumendilink"),
                           [this] { OpenInvoiceLink(); });
    mnuSalvestaAvaEArveManus = item(Dokument1, mnuAvaDokument, "mnuSalvestaAvaEArveManus",
                                    _("Ava e-arve manus (PDF)"), [this] { OpenAttachment(); });
    mnuSalvestaAvaEArveManus->setShortcut(QKeySequence(Qt::Key_F9));
    // This context works while the focus is in the window or a child of it. For that the action
    // must belong to the window itself too, not just to the menu.
    mnuSalvestaAvaEArveManus->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(mnuSalvestaAvaEArveManus);
    mnuErpDocRejectConfirmation =
        item(Dokument1, mnuAvaDokument, "mnuErpDocRejectConfirmation",
             _("Saada e-arve tagasi kinnitusringile"), [this] { ErpDocRejectConfirmation(); });
    // The separator also goes before mnuAvaDokument and so divides the invoice commands above from
    // the document commands.
    Dokument1->insertSeparator(mnuAvaDokument);
    mnuAvaDokument->setText(_("Ava laodokument/kanne"));
    mnuAvaDokument->setVisible(true);
    mnuRegistreeriErpDokNr = item(Dokument1, nullptr, "mnuRegistreeriErpDokNr",
                                  _("Registreeri ERP dokumendinumber"), [this] { RegistreeriErpDokNr(); });
    mnuSeosKandegaHalda = Dokument1->addMenu(_("E-arve seos kandega"));
    mnuSeosKandegaHalda->setObjectName(QStringLiteral("mnuSeosKandegaHalda"));
    mnuSeoKandega = item(mnuSeosKandegaHalda, nullptr, "mnuSeoKandega", _("Seo e-arve kandega"),
                         [this] { SeoKandega(); });
    mnusEemaldaSeosKandega = item(mnuSeosKandegaHalda, nullptr, "mnusEemaldaSeosKandega", _("Eemalda seos"),
                                  [this] { EemaldaSeosKandega(); });
    msepEArveImpVastedBefore = Dokument1->addSeparator();
    mnuEArveImpVasted = item(Dokument1, nullptr, "mnuEArveImpVasted",
                             _("E-arvete konteerimise kulukontode vasted"), [this] { ShowImportRules(); });
    msepVahetaOperaatoritBefore = Dokument1->addSeparator();
    mnuEArveteHaldusToimingud = Dokument1->addMenu(_("Haldustoimingud"));
    mnuEArveteHaldusToimingud->setObjectName(QStringLiteral("mnuEArveteHaldusToimingud"));
    mnuEArveKontodeHaldus = mnuEArveteHaldusToimingud->addMenu(_("E-arvete konto haldus"));
    mnuEArveKontodeHaldus->setObjectName(QStringLiteral("mnuEArveKontodeHaldus"));
    mnuVahetaEArveteOperaatorit = item(mnuEArveKontodeHaldus, nullptr, "mnuVahetaEArveteOperaatorit",
                                       CaptionStartContract, [this] { StartReceivingContract(); });
}

// The company's channel decides the import item and the centre's commands;
// they keep what they got until the window is opened again.
void TfmEArveImpList::applyChannel() {
    // The present captions are filled in first, because GetReceivingChannel changes some of them
    // only for certain kinds; the rest come back as they were.
    TReceivingChannelMenu menu;
    menu.importCaption = mnuEArveteImportERP->text();
    menu.registerNumberCaption = mnuRegistreeriErpDokNr->text();
    menu.documentLinkCaption = mnuAvaEArveLink->text();
    menu.contractCaption = mnuVahetaEArveteOperaatorit->text();
    menu.contractKind = 0;
    const int kind = GetReceivingChannel(m_imp.mainData(), m_imp.services(), menu);
    // ImportEInvoices gets this number when the item is clicked. With 0 the item is hidden.
    mnuEArveteImportERP->setData(kind);
    mnuEArveteImportERP->setText(menu.importCaption);
    mnuEArveteImportERP->setVisible(kind > 0);
    // The separator and both enclosing menus follow the contract item, or an empty submenu would
    // remain. With contractKind 8 all of them show, with 0 none.
    const bool contract = menu.contractKind >= 1;
    mnuVahetaEArveteOperaatorit->setData(menu.contractKind);
    mnuVahetaEArveteOperaatorit->setText(menu.contractCaption);
    mnuVahetaEArveteOperaatorit->setVisible(contract);
    msepVahetaOperaatoritBefore->setVisible(contract);
    mnuEArveKontodeHaldus->menuAction()->setVisible(contract);
    mnuEArveteHaldusToimingud->menuAction()->setVisible(contract);
    mnuRegistreeriErpDokNr->setText(menu.registerNumberCaption);
    mnuRegistreeriErpDokNr->setVisible(menu.showRegisterNumber);
    mnuErpDocRejectConfirmation->setVisible(menu.showRejectConfirmation);
    mnuAvaEArveLink->setText(menu.documentLinkCaption);
    mnuAvaEArveLink->setVisible(menu.showDocumentLink);
}

// The conditions last applied to the list come back; missing ones leave
// the form's defaults.
void TfmEArveImpList::restoreFilter() {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(m_data.quEArveImpList());
    QString text, description;
    if (filter.GetFilterAtom(kArveKuup, text, description))
        edEArveKuupFilt->setText(text);
    if (filter.GetFilterAtom(kImpKuup, text, description))
        edImpKuupFilt->setText(text);
    // An unticked box is stored as "0", so a box the user cleared can be told from one that was
    // never applied, which keeps its default.
    if (filter.GetFilterAtom(kAktiivne, text, description))
        cbAinultAktiivsed->setChecked(text == QLatin1String("1"));
    if (filter.GetFilterAtom(kTegemata, text, description))
        cbVajaKonteerida->setChecked(text == QLatin1String("1"));
    // Applied after all the fields are set, since ApplyFilter builds the conditions from the
    // fields and would otherwise overwrite those still to be read.
    ApplyFilter();
    rowChanged();
}

void TfmEArveImpList::labelColumns() {
    zq::db::DataSet& ds = m_data.quEArveImpList();
    placeColumns(ds, kColumns);
    // The source is shown as words; the field's value stays a number, which rowChanged compares.
    if (zq::db::Field* f = ds.findField(QStringLiteral("SRC_TYPE_ID")))
        f->onGetText = [](zq::db::Field& field, QString& text, bool) {
            text = TdmEArveImp::SourceTypeText(field.value());
        };
}

void TfmEArveImpList::UpdateButtons(zq::db::DataSetState state) {
    TfmMDIListBaas::UpdateButtons(state);
    // The base class runs first and may show these buttons again, so they are hidden after each
    // update. Rows here come from the intake and are not added, edited or deleted by hand.
    for (QPushButton* b : {btLisa, btKustuta, btMuuda}) {
        b->hide();
        b->setEnabled(false);
    }
}

// Sets the commands by the current row. It runs on each scroll and again after commands that
// change a row without moving to another.
void TfmEArveImpList::rowChanged() {
    // The list can scroll while the constructor is still building the window.
    if (!btKonteeri)
        return;
    zq::db::DataSet& ds = m_data.quEArveImpList();
    const bool rows = ds.isActive() && !ds.isEmpty();
    // Without rows this gives an empty value, whose toInt is 0, so the tests below need no check
    // of their own.
    auto value = [&](const char* f) { return rows ? ds.value(QLatin1String(f)) : QVariant(); };
    mnuNaitaEArveXmlSisu->setEnabled(rows);
    btMargiVajaTeha->setEnabled(rows);
    btKonteeri->setEnabled(rows);
    btKonteeriKoik->setEnabled(rows && CanKonteeriKoik());
    // For an entry the number of its current version counts, for a stock document the stored link
    // is enough.
    mnuAvaDokument->setEnabled(rows && (value("KANDE_NR").toInt() > 0 || value("L_DOK_HEAD_ID").toInt() > 0));
    // These three commands are for invoices that came from the e-invoice centre; whether they are
    // shown at all was settled by applyChannel.
    const bool centre = rows && value("SRC_TYPE_ID").toInt() == static_cast<int>(EInvoiceSourceKind::EakErp);
    for (QAction* a : {mnuAvaEArveLink, mnuRegistreeriErpDokNr, mnuErpDocRejectConfirmation})
        a->setEnabled(centre);
    mnuSalvestaAvaEArveManus->setEnabled(rows && m_imp.CanOpenAttachment(m_data.CurrentId()));
    // Hidden in the warehouse program, where the module answers false.
    mnuSeoKandega->setEnabled(rows && mnuSeosKandegaHalda->menuAction()->isVisible() &&
                              m_imp.CanLinkToEntry(m_data.quEArveImpList()));
    mnusEemaldaSeosKandega->setEnabled(rows && mnuSeosKandegaHalda->menuAction()->isVisible() &&
                                       m_imp.CanUnlinkFromEntry(m_data.quEArveImpList()));
}

// A printable character starts the quick search on the selected column;
// a column it cannot search keeps the key from the grid too.
bool TfmEArveImpList::DBGrid1KeyPress(QKeyEvent* key) {
    const QString text = key->text();
    // Codes below 32 are control characters such as Enter, Tab and Escape, which the grid handles
    // itself. Shift is let through, so capitals start a search too.
    if (text.size() != 1 || text.at(0).unicode() < 32 ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    zq::ui::openQuickSearch(this, DBGrid1, text.at(0));
    return true;
}

// Builds the whole filter anew from the form, so a condition left out here is gone from the list.
// The texts are stored beside the SQL, which is what lets restoreFilter fill in the form again.
bool TfmEArveImpList::ApplyFilter() {
    zq::db::QueryDataSet& list = m_data.quEArveImpList();
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(list);
    filter.BeginFilter();
    // IMPORTED carries a time, so it is cut to a date; otherwise a condition for one day would
    // match midnight alone.
    const struct {
        QLineEdit* edit;
        const QString& key;
        const char* column;
    } dates[] = {{edEArveKuupFilt, kArveKuup, "E_ARVE_IMP.INVOICE_DATE"},
                 {edImpKuupFilt, kImpKuup, "CAST(E_ARVE_IMP.IMPORTED AS DATE)"}};
    for (const auto& d : dates) {
        const QString text = d.edit->text();
        // An empty field leaves no atom, and restoreFilter then leaves that field as it is.
        if (text.trimmed().isEmpty())
            continue;
        // The parentheses keep an expression with alternatives together when it is joined with the
        // other conditions.
        filter.AddFilterAtom(d.key, text, QString(),
                             u'(' + zq::util::FilterExprToSql(text, QLatin1String(d.column), true) + u')', 0,
                             0);
    }
    // Both boxes are stored even when unticked; the empty condition then limits nothing and the
    // atom just remembers the choice.
    const bool aktiivsed = cbAinultAktiivsed->isChecked();
    filter.AddFilterAtom(kAktiivne, aktiivsed ? QStringLiteral("1") : QStringLiteral("0"), QString(),
                         aktiivsed ? QStringLiteral("E_ARVE_IMP.TEE_DOK_KANNE>0") : QString(), 0, 0);
    const bool tegemata = cbVajaKonteerida->isChecked();
    filter.AddFilterAtom(kTegemata, tegemata ? QStringLiteral("1") : QStringLiteral("0"), QString(),
                         tegemata ? TEArveImpListData::NotDoneCondition() : QString(), 0, 0);
    const bool applied = filter.ApplyFilter();
    // A filter can leave the list empty or on another row, so the commands are set anew whatever
    // the result.
    rowChanged();
    return applied;
}

// Clears the two date fields; the check boxes keep their state and still take part if the filter
// is applied again.
void TfmEArveImpList::ClearFilters(bool reapply) {
    edEArveKuupFilt->clear();
    edImpKuupFilt->clear();
    if (reapply)
        ApplyFilter();
}

// --- commands ----------------------------------------------------------------------

void TfmEArveImpList::ImportEInvoices(int kind) {
    zq::util::TMyHourGlassSQL wait;
    QString fileName;
    // The name is handed over empty.
    m_imp.ImportEInvoices(kind, fileName);
    // The intake has committed what it stored.
    Refresh();
    // Called directly, so that the commands are right even if the refresh did not move the row.
    rowChanged();
}

void TfmEArveImpList::ShowInvoiceXml() {
    const QString xml = m_data.CurrentInvoiceXml();
    // The row decides, not the text: an invoice without stored XML still opens the viewer, with
    // nothing in it.
    if (m_data.CurrentId() <= 0)
        return;
    m_host.ShowText(xml, windowTitle());
}

void TfmEArveImpList::OpenInvoiceLink() {
    // An empty address covers both the missing row and an invoice without a link, and nothing
    // opens.
    const QString url = m_imp.GetInvoiceUrl(m_data.CurrentId());
    if (url.isEmpty())
        return;
    m_host.OpenUrl(url);
}

void TfmEArveImpList::OpenAttachment() {
    QString path;
    {
        // The inner block ends the wait cursor before the question below is asked.
        zq::util::TMyHourGlassSQL wait;
        // The id is read once, so the check and the saving concern the same invoice.
        const int id = m_data.CurrentId();
        if (id <= 0 || !m_imp.CanOpenAttachment(id))
            return;
        path = m_imp.SaveAttachment(id);
    }
    rowChanged();
    if (path.isEmpty())
        return;
    // A file of an unknown kind might be a program, so it opens only after a clear Yes. Known
    // document kinds open without a question.
    if (!zq::maindata::isKnownDocumentKind(path)) {
        zq::util::DialogQuestion q;
        q.caption = _("Kinnita");
        q.text = _("Fail '%1' võib olla käivitatav. Kas avada see?").arg(QFileInfo(path).fileName());
        q.defaultAnswer = zq::util::DialogAnswer::No;
        if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Yes)
            return;
    }
    if (!m_host.OpenFile(path))
        throw zq::util::EZQError(_("Faili ei saa avada: ") + path);
}

void TfmEArveImpList::RegistreeriErpDokNr() {
    zq::util::TMyHourGlass wait;
    m_imp.RegistreeriErpDokNr(m_data.CurrentId());
}

void TfmEArveImpList::ErpDocRejectConfirmation() {
    zq::util::TMyHourGlass wait;
    QString reason;
    m_imp.ErpDocRejectConfirmation(m_data.CurrentId(), reason);
}

void TfmEArveImpList::StartReceivingContract() {
    // The contract kind was stored by applyChannel. With true, an active contract on another
    // channel may be replaced.
    m_imp.StartReceivingContract(mnuVahetaEArveteOperaatorit->data().toInt(), true);
}

void TfmEArveImpList::btKonteeriClick(bool allRows) {
    zq::util::TMyHourGlassSQL wait;
    // Kept as a member because PostingRunEnded needs the same choice when the run ends later.
    KonteeriKoik = allRows;
    // True asks for a refresh: the whole list after posting all rows, just the current row after
    // posting one.
    if (KonteeriEArved(allRows)) {
        if (KonteeriKoik)
            Refresh();
        else
            m_data.quEArveImpList().refreshRecord();
    }
    rowChanged();
}

void TfmEArveImpList::MarkNeed() {
    // No value leaves everything untouched. False means no mark changed, so just the commands are
    // set again.
    const std::optional<bool> changed = markNeed(m_data.quEArveImpList());
    if (!changed)
        return;
    if (*changed) {
        zq::util::TMyHourGlass wait;
        // Committed before the refresh, so the list is read with the marks already stored.
        m_data.CommitMarks();
        Refresh();
    }
    rowChanged();
}

// --- the finance program ----------------------------------------------------------

// A valid entry opens in the entry window; a stock document stays in the
// warehouse program, and a valid one there means nothing opens here.
bool TfmEArveImpList::OpenDocument(bool) {
    zq::db::QueryDataSet& ds = m_data.quEArveImpList();
    if (!ds.isActive() || ds.isEmpty())
        return false;
    int kandeNr = ds.value(QStringLiteral("KANDE_NR")).toInt();
    const int ldokId = ds.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    // With both documents linked, a valid stock document wins. For entry 120 with a stock document
    // in state 0 the number becomes 0 and nothing opens; with state 2 or null the entry opens.
    if (kandeNr > 0 && ldokId > 0) {
        const QVariant ldokState = ds.value(QStringLiteral("L_DOK_STATE"));
        if (!ldokState.isNull() && ldokState.toInt() != 2)
            kandeNr = 0;
    }
    const int headId = ds.value(QStringLiteral("KANDE_HEAD_ID")).toInt();
    // The number shows that a current version exists, but the window is opened by the linked head
    // id.
    if (kandeNr > 0 && headId > 0)
        m_host.ShowKanne(headId);
    // False is returned on every path, also when the entry was opened.
    return false;
}

// Until this is set, the run's row texts and entry windows are ignored here. PostingRunEnded
// clears it again.
void TfmEArveImpList::lendToRun() {
    m_runLent = true;
}

bool TfmEArveImpList::ChooseFiles(const QString& folder, QStringList& names) {
    return m_host.ChooseFiles(*this, folder, names);
}

bool TfmEArveImpList::ChooseSaveFile(const QString& proposed, QString& chosen) {
    return m_host.ChooseSaveFile(*this, proposed, chosen);
}

void TfmEArveImpList::RunRowPrepared(const QString& text) {
    if (m_runLent)
        showInfoText(text);
}

void TfmEArveImpList::RunEntryFormAttached(zq::posting::TdmKanneDesktop& desktop) {
    // The host may know no window for the desktop; placeInfoPanel then leaves the panel where it
    // is.
    if (m_runLent)
        placeInfoPanel(m_host.EntryWindowOf(desktop));
}

void TfmEArveImpList::RunStarted(QObject* owner) {
    // The owner is the pointer KonteeriEArved passes to the module, so runs started by another
    // window leave this one enabled.
    if (owner == this)
        setEnabled(false);
}

// The count is not used here, as PostingRunEnded reads it from the module.
void TfmEArveImpList::RunEnded(QObject* owner, int) {
    if (owner == this)
        PostingRunEnded();
}

std::optional<bool> TfmEArveImpList::MakeStockDocument(zq::db::DataSet&, QObject*) {
    // No value, unlike false, says that stock documents cannot be made from this window.
    return std::nullopt;
}

bool TfmEArveImpList::KonteeriEArved(bool allRows) {
    // Must come before the call, since the module can report prepared rows while the call is still
    // running.
    lendToRun();
    return m_imp.KonteeriEArved(m_data.quEArveImpList(), allRows, false, this);
}

// The run's end may come from inside the module's call of the callback
// that brought it here: the run's own callbacks stay until this window goes.
void TfmEArveImpList::PostingRunEnded() {
    // The panel's present parent is passed, so the parent test in takeBackInfoPanel holds
    // whichever window has it.
    if (panEArveInfo)
        takeBackInfoPanel(panEArveInfo->parent());
    m_runLent = false;
    // Enabled before the list is read again and whether or not anything was posted, or the window
    // would stay locked after an empty run.
    setEnabled(true);
    // With nothing posted the rows are unchanged and no reading is needed.
    if (m_imp.PostedCount > 0) {
        if (KonteeriKoik)
            Refresh();
        else
            m_data.quEArveImpList().refreshRecord();
    }
    rowChanged();
}

void TfmEArveImpList::SeoKandega() {
    zq::util::InputRequest request;
    request.caption = _("Seome e-arve zivozevkandega?");
    request.prompt = _("Sisestage kande number");
    QString text;
    // A cancelled dialog leaves the link as it was.
    if (!zq::util::getUserDialogs().inputQuery(request, text))
        return;
    const int kandeNr = zq::util::TextToInt(text);
    m_imp.LinkToEntry(m_data.quEArveImpList(), kandeNr);
    // Linking changes which of the two link commands applies, though the row stays the same.
    rowChanged();
}

void TfmEArveImpList::EemaldaSeosKandega() {
    zq::util::DialogQuestion q;
    q.caption = _("Kinnita");
    q.text = _("Eemaldame e-arve seose zivozevkandega?");
    q.defaultAnswer = zq::util::DialogAnswer::No;
    // Closing the question counts as No, which is also the default.
    if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Yes)
        return;
    m_imp.UnlinkFromEntry(m_data.quEArveImpList());
    rowChanged();
}

void TfmEArveImpList::ShowImportRules() {
    m_host.ShowImportRules();
}

// --- the info panel ----------------------------------------------------------------

// The module set the panel's text when it prepared the row.
void TfmEArveImpList::lendInfoPanel(QWidget* window) {
    if (!panEArveInfo || !window)
        return;
    // A panel moved to another parent is owned by it and becomes hidden, hence the show at the
    // end. Without a box layout it still moves but is not placed in a layout.
    panEArveInfo->setParent(window);
    if (auto* layout = qobject_cast<QBoxLayout*>(window->layout()))
        layout->insertWidget(0, panEArveInfo);
    panEArveInfo->show();
}

// The text is escaped before it is put in the link, so a name like "A & B <C>" shows as written
// and is not read as markup.
void TfmEArveImpList::showInfoText(const QString& text) {
    if (!panEArveInfo)
        return;
    // A link, so that a click offers the row's commands.
    panEArveInfo->setText(QStringLiteral("<a href=\"#\">") + QString(text).toHtmlEscaped() +
                          QStringLiteral("</a>"));
}

// An entry or document window with a box layout takes the panel at its
// top; any other gets none, and the panel waits here hidden.
void TfmEArveImpList::placeInfoPanel(QWidget* window) {
    if (!window || !panEArveInfo)
        return;
    // The layout is tested before the panel moves, so a window that cannot hold it never becomes
    // its parent.
    auto* layout = qobject_cast<QBoxLayout*>(window->layout());
    if (!layout) {
        takeBackInfoPanel(panEArveInfo->parent());
        return;
    }
    panEArveInfo->setParent(window);
    layout->insertWidget(0, panEArveInfo);
    panEArveInfo->show();
    // Back before the window goes, or the panel would go with it.
    if (m_panelHost)
        m_panelHost->removeEventFilter(this);
    // One window at a time is watched: the filter has just been taken off the earlier one, and
    // from now on eventFilter waits for this one to close.
    m_panelHost = window;
    window->installEventFilter(this);
}

// Serves two objects: the grid's viewport, for the right-button menu, and the window that holds
// the info panel, for its closing.
bool TfmEArveImpList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The menu opens when the right button is the last one released and no modifier key is
        // held. Returning true keeps the release from the grid.
        if (mouse->button() == Qt::RightButton && mouse->buttons() == Qt::NoButton &&
            mouse->modifiers() == Qt::NoModifier) {
            Dokument1->popup(DBGrid1->viewport()->mapToGlobal(mouse->position().toPoint()));
            return true;
        }
    }
    // The filter sees the event before the window does, so the panel is back here in time. The
    // event is not consumed, and the window closes as usual.
    if (watched == m_panelHost && event->type() == QEvent::Close) {
        m_panelHost->removeEventFilter(this);
        takeBackInfoPanel(watched);
        m_panelHost = nullptr;
    }
    return TfmMDIListBaas::eventFilter(watched, event);
}

// Acts only if the panel still belongs to the given window, so a late call cannot pull it out of
// another one. Afterwards it is a hidden child of this window again.
void TfmEArveImpList::takeBackInfoPanel(QObject* from) {
    if (!panEArveInfo || panEArveInfo->parent() != from)
        return;
    panEArveInfo->hide();
    panEArveInfo->setParent(this);
}

// Offers some of the row's commands at the mouse pointer, for use while the panel sits in another
// window. The menu holds copies that trigger the originals, so the commands themselves exist once.
void TfmEArveImpList::OnEArveNaitaInfotClick() {
    const QList<QAction*> items{mnuNaitaEArveXmlSisu, mnuAvaEArveLink, mnuSalvestaAvaEArveManus,
                                mnuErpDocRejectConfirmation};
    // Built on the first click and kept; the texts are taken then, after applyChannel has set
    // them.
    if (!popNaitaEArveInfot) {
        popNaitaEArveInfot = new QMenu(this);
        popNaitaEArveInfot->setObjectName(QStringLiteral("popNaitaEArveInfot"));
        for (QAction* from : items) {
            QAction* a = popNaitaEArveInfot->addAction(from->text());
            a->setObjectName(from->objectName() + QStringLiteral("Info"));
            connect(a, &QAction::triggered, from, &QAction::trigger);
        }
    }
    // Brings the originals up to date first, because the copies take their state from them.
    rowChanged();
    const QList<QAction*> copies = popNaitaEArveInfot->actions();
    // Copies and originals are matched by position, so both must keep the order of the list above.
    for (qsizetype i = 0; i < copies.size() && i < items.size(); ++i) {
        copies[i]->setVisible(items[i]->isVisible());
        copies[i]->setEnabled(items[i]->isEnabled());
    }
    popNaitaEArveInfot->popup(QCursor::pos());
}

} // namespace zq::einvoice_imp
