// The reminder letter list: its filters kept with its query, the letters'
// print runs and the e-mail run through the user's own mail server.
#include "warehouse/subledger_letters_ui/fmlresproblmemod.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "core/net/kasutajasmtp.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/subledger_letters/reminderletters.h"
#include "warehouse/subledger_letters_ui/meenutuskirja_aknad.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace zq::warehouse {

using zq::util::_;

namespace {

// ApplyFilter stores each condition under one of these keys and the constructor looks the same
// keys up to fill the controls again, so both sides have to keep using the same constant.
const QString kKuupaev = QStringLiteral("KUUPAEV");
const QString kLiik = QStringLiteral("RES_MK_LIIGID_ID");
const QString kPartId = QStringLiteral("PART_ID");
const QString kEdastViis = QStringLiteral("ARVE_EDAST_VIIS");

// The condition of the delivery-way box's item; none for "(näita kõik)".
QString edastViisCondition(int index) {
    // The index is the item's position in cbArveEdastViisFilt, so the order of its addItems call
    // and these cases must change together: item 4, "E-arve", gives P.ARVE_EARVEGA=1.
    switch (index) {
    case 1:
        return QStringLiteral("P.ARVE_POSTIGA=1");
    case 2:
        return QStringLiteral("P.ARVE_FAKSIGA=1");
    case 3:
        return QStringLiteral("P.ARVE_EPOSTIGA=1");
    case 4:
        return QStringLiteral("P.ARVE_EARVEGA=1");
    case 5:
        // COALESCE makes a NULL flag count as 0. A partner whose four flags are all NULL is
        // therefore found here, while a plain "=0" would leave that partner out.
        return QStringLiteral("(COALESCE(P.ARVE_POSTIGA, 0)=0 AND COALESCE(P.ARVE_FAKSIGA, 0)=0 AND "
                              "COALESCE(P.ARVE_EPOSTIGA, 0)=0 AND COALESCE(P.ARVE_EARVEGA, 0)=0)");
    // Both 0, the show-all item, and -1, nothing chosen, land here, and the empty text means no
    // restriction.
    default:
        return {};
    }
}

} // namespace

// The query and its controls are built first and the conditions come last, because ApplyFilter
// reads nothing but the controls. With a valid date the list shows that day's letters; otherwise
// it takes up the stored conditions.
TfmLResProblMemod::TfmLResProblMemod(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                     TMeenutuskirjaAknad* aknad, zq::posting::print::TVormiTrykk* trykk,
                                     QWidget* owner, const QDate& date)
    : TfmMDIListBaas(services, owner)
    , m_dm(dm)
    , m_aknad(aknad)
    , m_trykk(trykk)
    , m_tr(std::make_unique<zq::db::Transaction>(dm.GetFirmaBaas())) {
    setObjectName(QStringLiteral("fmLResProblMemod"));
    setWindowTitle(_("Meenutuskirjad"));
    // The query works in the window's own transaction, so m_tr has to outlive it. It also has the
    // window as parent, but it is destroyed as a member, before QObject deletes the remaining
    // children.
    m_query = std::make_unique<zq::db::QueryDataSet>(*m_tr, otsiLResMkSql(), this);
    m_query->setObjectName(QStringLiteral("quOtsiLResMk"));
    m_query->setReadOnly(true);
    // Column captions and visibility are set anew after each open. The handler is assigned before
    // the ApplyFilter at the end of the constructor, so it is already in place for the first rows.
    m_query->afterOpen = [](zq::db::DataSet& ds) {
        const struct {
            const char* field;
            const char* label;
        } labels[] = {{"RES_MK_HEAD_ID", "ID"},
                      {"RES_MK_LIIGID_ID", "MeenutKirjaLiik"},
                      {"RES_MK_LIIGID_NIMI", "MeenutKirjaLiikNimi"},
                      {"KUUPAEV_SEISUGA", "KuupSeisuga"},
                      {"PART_ID", "PartID"},
                      {"PART_KOOD", "PartKood"},
                      {"PART_NIMI", "PartneriNimi"},
                      {"VOLG_KOKKU", "VõlgKokku"},
                      {"VAL_KOOD", "Val"},
                      {"MADE", "Koostatud"},
                      {"MADE_BY", "Koostaja"},
                      {"L_DOK_HEAD_ID_MK", "Kuluarve"},
                      {"VOLG_45", "Võlg_45_"},
                      {"VOLG_30_44", "Võlg_30_44"},
                      {"VOLG_15_29", "Võlg_15_29"},
                      {"VOLG_0_14", "Võlg_0_14"}};
        // Everything is hidden first and only the labelled columns are shown again. A column added
        // to the SQL, such as a helper for a condition or a flag, stays invisible until it gets a
        // row in the table above.
        for (zq::db::Field* f : ds.fieldList())
            f->setVisible(false);
        for (const auto& l : labels)
            if (zq::db::Field* f = ds.findField(QLatin1String(l.field))) {
                f->setVisible(true);
                f->setDisplayLabel(_(l.label));
            }
        // The column holds the fee invoice's id, but the grid shows a text made from that
        // document's type code, number and date. These are read from the same row, so the query
        // must keep selecting the three KULUDOK columns.
        ds.fieldByName(QStringLiteral("L_DOK_HEAD_ID_MK")).onGetText = [](zq::db::Field& f, QString& text,
                                                                          bool display) {
            const zq::db::DataSet& d = *f.dataSet();
            // When the text is not for display it is the bare id, or empty for a letter without a
            // fee invoice, so a NULL does not turn into "0".
            text = display ? kuluarveTekst(f.value(), d.value(QStringLiteral("KULUDOK_TYYP_KOOD")),
                                           d.value(QStringLiteral("KULUDOK_NR")),
                                           d.value(QStringLiteral("KULUDOK_KUUP")))
                           : (f.isNull() ? QString() : QString::number(f.asInteger()));
        };
    };

    auto* lbKuup = new QLabel(_("Koostatud:"), panFilter);
    edKuupFilt = new QLineEdit(panFilter);
    edKuupFilt->setObjectName(QStringLiteral("edKuupFilt"));
    edKuupFilt->setToolTip(_("Kirja koostamise kuupäevatingimus"));
    auto* lbLiik = new QLabel(_("Kirja liik:"), panFilter);
    edLResMkLiikFilt = new zq::db::TEditBtn(panFilter);
    edLResMkLiikFilt->setObjectName(QStringLiteral("edLResMkLiikFilt"));
    edLResMkLiikFilt->setToolTip(_("Kirja liigi koodi tingimus"));
    edLResMkLiikFilt->setProperty("tag", 70);
    auto* lbPartner = new QLabel(_("Partner:"), panFilter);
    edPartnFilt = new zq::db::TEditBtn(panFilter);
    edPartnFilt->setObjectName(QStringLiteral("edPartnFilt"));
    edPartnFilt->setToolTip(_("Partneri nime osa või id-de tingimus"));
    edPartnFilt->setProperty("tag", 14);
    cbArveEdastViisFilt = new QComboBox(panFilter);
    cbArveEdastViisFilt->setObjectName(QStringLiteral("cbArveEdastViisFilt"));
    cbArveEdastViisFilt->setToolTip(_("Partnerile arve saatmisviisi tingimus"));
    cbArveEdastViisFilt->addItems({_("(näita kõik)"), _("Arve postiga"), _("Arve faksiga"),
                                   _("Arve e-postiga"), _("E-arve"), _("Määramata")});
    // Filling an empty combo box selects its first item; -1 takes that back and leaves the box
    // blank. For the filter, blank and the first item mean the same.
    cbArveEdastViisFilt->setCurrentIndex(-1);
    // The filter controls go in from position 0 in this order, so whatever the layout already held
    // moves to their right.
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int i = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{lbKuup, edKuupFilt, lbLiik, edLResMkLiikFilt,
                                                          lbPartner, edPartnFilt, cbArveEdastViisFilt})
            row->insertWidget(i++, w);
    }
    installFilterEdit(edKuupFilt);
    // Both edits share DoFilterSelection, and the captured pointer tells it which edit's button
    // was pressed. The tooltip of these edits is more than a hint: ApplyFilter stores it as the
    // description of the condition.
    for (zq::db::TEditBtn* e : {edLResMkLiikFilt, edPartnFilt}) {
        installFilterEdit(e);
        connect(e, &zq::db::TEditBtn::btnClick, this,
                [this, e] { zq::ui::runGuarded([&] { DoFilterSelection(e); }); });
        // A typed value is no longer the picked one: its name goes.
        connect(e, &QLineEdit::textEdited, e, [e] { e->setToolTip(QString()); });
    }
    zq::ui::connectGuarded(cbArveEdastViisFilt, &QComboBox::activated, this, [this] { ApplyFilter(); });

    btMuuda->setText(_("Ava"));
    btMuuda->setToolTip(_("Ava dokument  F3"));
    auto* row = qobject_cast<QBoxLayout*>(panButtons->layout());
    btTryki = new QPushButton(_("Trüki"), panButtons);
    btTryki->setObjectName(QStringLiteral("btTryki"));
    btTrykiKoik = new QPushButton(_("Trüki kõik"), panButtons);
    btTrykiKoik->setObjectName(QStringLiteral("btTrykiKoik"));
    btPDF = new QPushButton(_("Saada"), panButtons);
    btPDF->setObjectName(QStringLiteral("btPDF"));
    btPDF->setToolTip(_("Saada e-postiga klientidele / salvesta PDF"));
    popPDFActions = new QMenu(btPDF);
    popPDFActions->setObjectName(QStringLiteral("popPDFActions"));
    // Adds one entry to the send menu. A null slot leaves the entry visible but disabled, as with
    // the two entries that save PDF files.
    auto addAction = [this](const QString& caption, const char* name, void (TfmLResProblMemod::*slot)()) {
        QAction* a = popPDFActions->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (slot)
            zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        else
            a->setEnabled(false);
        return a;
    };
    addAction(_("Saada PDF e-postiga"), "mnuSaadaEMailPDF", &TfmLResProblMemod::mnuSaadaEMailPDFClick);
    addAction(_("Prindi postitatavad"), "mnuPrindiPostitatavad",
              &TfmLResProblMemod::mnuPrindiPostitatavadClick);
    addAction(_("Prindi faksitavad"), "mnuPrindiFaksitavad", &TfmLResProblMemod::mnuPrindiFaksitavadClick);
    addAction(_("Salvesta PDF-failidena"), "mnuSalvestaPDF", nullptr);
    addAction(_("Salvesta PDF ja saada e-postiga"), "mnuSalvestaPDFSaadaEMail", nullptr);
    btPDF->setMenu(popPDFActions);
    for (QPushButton* b : {btTryki, btTrykiKoik, btPDF})
        if (row)
            row->addWidget(b);
    zq::ui::connectGuarded(btTryki, &QPushButton::clicked, this, &TfmLResProblMemod::btTrykiClick);
    zq::ui::connectGuarded(btTrykiKoik, &QPushButton::clicked, this, &TfmLResProblMemod::btTrykiKoikClick);
    // The list base offers no PDF of the list itself; "Saada" sends the
    // letters, which the company's PDF and e-mail permission decides.
    const bool pdf = zq::ui::TfmMDIBaas::PdfAllowed();
    btPDF->setVisible(pdf);
    btPDF->setEnabled(pdf);
    // A call made while the base class is being constructed cannot reach this class's
    // UpdateButtons, so it is called once here to hide the editing buttons from the start.
    UpdateButtons(zq::db::DataSetState::Browse);

    MasterDataSource->setDataSet(m_query.get());
    // A list opened for a date does not take up the stored conditions: FilterByDate empties the
    // controls, sets the day and applies it, and the restoring below is passed over.
    if (date.isValid()) {
        FilterByDate(date);
        return;
    }
    // The conditions of an earlier list come back.
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(*m_query);
    QString text, description;
    if (filter.GetFilterAtom(kKuupaev, text, description))
        edKuupFilt->setText(text);
    if (filter.GetFilterAtom(kLiik, text, description)) {
        edLResMkLiikFilt->setText(text);
        // setText does not emit textEdited, so the handler that wipes the tooltip after typing
        // stays quiet and the restored description survives.
        edLResMkLiikFilt->setToolTip(description);
    }
    if (filter.GetFilterAtom(kPartId, text, description)) {
        edPartnFilt->setText(text);
        edPartnFilt->setToolTip(description);
    }
    // A stored "3" selects item 3 again, while a stored "0" becomes -1, which shows the box blank.
    if (filter.GetFilterAtom(kEdastViis, text, description))
        cbArveEdastViisFilt->setCurrentIndex(text.toInt() > 0 ? text.toInt() : -1);
    // This has to stay after the restoring: run earlier, it would build the conditions from empty
    // controls.
    ApplyFilter();
}

TfmLResProblMemod::~TfmLResProblMemod() {
    // The data source lets go of the query first, so that it neither follows the closing nor keeps
    // a pointer to a query that is destroyed right after this body.
    MasterDataSource->setDataSet(nullptr);
    m_query->close();
}

void TfmLResProblMemod::installFilterEdit(QLineEdit* edit) {
    // Typing alone does not run the query; UpdateFilterOnKeyDown looks at each key pressed and its
    // result goes back to the key hook.
    zq::ui::onKeyPress(edit, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
}

// The base goes first because it sets the buttons for the state; in the opposite order it could
// bring back the ones hidden here.
void TfmLResProblMemod::UpdateButtons(zq::db::DataSetState state) {
    TfmMDIListBaas::UpdateButtons(state);
    // The list never edits a letter.
    for (QPushButton* b : {btLisa, btKustuta, btSalvesta, btCancel}) {
        b->hide();
        b->setEnabled(false);
    }
}

// Rebuilds the whole filter from the controls. Each atom carries its key, the typed text, a
// description and an SQL condition; the first two are what a later list needs to restore its
// control. The conditions are put in parentheses, so an expression with alternatives stays one
// unit beside the others.
bool TfmLResProblMemod::ApplyFilter() {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(*m_query);
    filter.BeginFilter();
    const QString kuup = edKuupFilt->text().trimmed();
    // An empty control adds no atom. For the others the cast to DATE drops the time of day, so a
    // letter made at 14:30 is found by its day alone.
    if (!kuup.isEmpty())
        filter.AddFilterAtom(kKuupaev, kuup, QString(),
                             u'(' +
                                 zq::util::FilterExprToSql(kuup, QStringLiteral("CAST(H.MADE AS DATE)"), true,
                                                           zq::util::fvkDate) +
                                 u')',
                             0, 0);
    const QString liik = edLResMkLiikFilt->text().trimmed();
    if (!liik.isEmpty())
        filter.AddFilterAtom(kLiik, liik, edLResMkLiikFilt->toolTip(),
                             u'(' +
                                 zq::util::FilterExprToSql(liik, QStringLiteral("H.RES_MK_LIIGID_ID"), true,
                                                           zq::util::fvkText) +
                                 u')',
                             0, 0);
    const QString partner = edPartnFilt->text().trimmed();
    // One edit serves two searches under one key. "125" is numeric and is compared with H.PART_ID;
    // "puit" is not, so it is looked for anywhere in P.FULL_NAME. A partner restored from the
    // filter takes the same path again, as only the text decides.
    if (!partner.isEmpty()) {
        if (zq::util::IsNumericFilterExpr(partner))
            filter.AddFilterAtom(kPartId, partner, edPartnFilt->toolTip(),
                                 u'(' +
                                     zq::util::FilterExprToSql(partner, QStringLiteral("H.PART_ID"), false,
                                                               zq::util::fvkInteger) +
                                     u')',
                                 0, 0);
        else
            // The typed name is a bound value, never part of the statement.
            filter.AddFilterAtom(kPartId, partner, edPartnFilt->toolTip(),
                                 QStringLiteral("(P.FULL_NAME %1 CONTAINING :PART_NIMI_FILT)")
                                     .arg(m_dm.GetDbCollate(*m_query)),
                                 0, 0, {{QStringLiteral("PART_NIMI_FILT"), partner}});
    }
    // Unlike the other conditions this atom is added even when nothing is chosen: -1 and 0 are
    // both stored as "0" with an empty condition. Choosing "Arve faksiga" stores "2" with
    // P.ARVE_FAKSIGA=1.
    const int viis = cbArveEdastViisFilt->currentIndex();
    filter.AddFilterAtom(kEdastViis, QString::number(viis > 0 ? viis : 0), QString(),
                         edastViisCondition(viis), 0, 0);
    return filter.ApplyFilter();
}

// With apply false only the controls are emptied and the query stays as it is, so a caller can set
// its own condition first and run the query once.
void TfmLResProblMemod::ClearFilters(bool apply) {
    for (QLineEdit* e :
         {edKuupFilt, static_cast<QLineEdit*>(edLResMkLiikFilt), static_cast<QLineEdit*>(edPartnFilt)})
        e->clear();
    // clear() does not emit textEdited, so the descriptions have to be removed by hand; otherwise
    // the next condition could be stored with the old name.
    edLResMkLiikFilt->setToolTip(QString());
    edPartnFilt->setToolTip(QString());
    cbArveEdastViisFilt->setCurrentIndex(-1);
    if (apply)
        ApplyFilter();
}

void TfmLResProblMemod::FilterByDate(const QDate& date) {
    ClearFilters(false);
    // The day is written the way a user would type it, for example 05.03.2024, and then goes
    // through the same parsing in ApplyFilter.
    edKuupFilt->setText(date.toString(QStringLiteral("dd.MM.yyyy")));
    ApplyFilter();
}

// Opens the letter of the current row. The argument is ignored, since the list has no way to
// create a letter; a closed or empty list gives false.
bool TfmLResProblMemod::OpenDocument(bool /*isNew*/) {
    if (!m_query->isActive() || m_query->isEmpty())
        return false;
    OpenLetterById(m_query->value(QStringLiteral("RES_MK_HEAD_ID")).toInt());
    return true;
}

void TfmLResProblMemod::OpenLetterById(int letterId) {
    if (letterId <= 0 || !m_aknad)
        return;
    zq::util::getUserDialogs().setScreenCursor(zq::util::CursorShape::HourGlass);
    // The destructor puts the cursor back on every way out, including an exception thrown while
    // the letter's window is being opened.
    struct Restore {
        ~Restore() { zq::util::getUserDialogs().setScreenCursor(zq::util::CursorShape::Default); }
    } restore;
    m_aknad->OpenLetter(letterId);
}

// Prints the current letter, all letters, or those of partners who take invoices by post or by
// fax. Either of the last two flags walks the whole list without regard to allRows, and onlyPost
// wins if both are set. True means at least one letter was printed.
bool TfmLResProblMemod::OutputLetters(bool allRows, bool onlyPost, bool onlyFax) {
    if (!m_query->isActive() || m_query->isEmpty())
        return false;
    TMkOutputServices s;
    s.trykk = m_trykk;
    // The question about related invoices comes once, before anything is printed, and the answer
    // holds for the whole run. Cancel ends the run with nothing printed; No leaves both related
    // fields of the services unset.
    if (LDokOutput) {
        switch (zq::util::getUserDialogs().askYesNoCancel(_("Kas trükime ka seotud arved?"), windowTitle())) {
        case zq::util::DialogAnswer::Cancel:
            return false;
        case zq::util::DialogAnswer::Yes:
            s.withRelated = true;
            s.outputLDok = LDokOutput;
            break;
        default:
            break;
        }
    }
    TMkOutputResult result;
    // The row is remembered because the loop below leaves the query at its end.
    const int current = m_query->recNo();
    if (!onlyPost && !onlyFax) {
        // The namespace is spelled out because the member function of the same name hides the free
        // one.
        result = zq::warehouse::OutputLetters(m_dm, *m_query, allRows, TMkOutputMode::Print, QString(), s);
    } else {
        // Only the letters of partners taking invoices the asked way.
        const QString flag = onlyPost ? QStringLiteral("ARVE_POSTIGA") : QStringLiteral("ARVE_FAKSIGA");
        for (m_query->first(); !m_query->eof(); m_query->next()) {
            // A NULL flag reads as 0, so such a partner is passed over. These letters were not
            // asked for and do not appear among the skipped ones in the warning.
            if (m_query->value(flag).toInt() <= 0)
                continue;
            // With allRows false each call prints only the row the loop stands on. The results are
            // added up, so letters with flags 1, 0 and 1 give two calls and one common warning at
            // the end.
            const TMkOutputResult one =
                zq::warehouse::OutputLetters(m_dm, *m_query, false, TMkOutputMode::Print, QString(), s);
            result.done += one.done;
            result.skipped << one.skipped;
        }
    }
    if (current > 0 && !allRows)
        m_query->setRecNo(current);
    if (!result.skipped.isEmpty())
        zq::util::getUserDialogs().Warning(result.message(), windowTitle());
    return result.done > 0;
}

// Shows the current letter only and, unlike printing, does not ask about related invoices.
void TfmLResProblMemod::Preview() {
    if (!m_query->isActive() || m_query->isEmpty())
        return;
    TMkOutputServices s;
    s.trykk = m_trykk;
    const int current = m_query->recNo();
    const TMkOutputResult result =
        zq::warehouse::OutputLetters(m_dm, *m_query, false, TMkOutputMode::Preview, QString(), s);
    if (current > 0)
        m_query->setRecNo(current);
    if (!result.skipped.isEmpty())
        zq::util::getUserDialogs().Warning(result.message(), windowTitle());
}

// E-mails every letter in the list in one run. The confirmation, the check of the user's mail
// settings, the empty list and the related invoices question all come before the first message, so
// leaving at any of them sends nothing.
void TfmLResProblMemod::mnuSaadaEMailPDFClick() {
    zq::util::UserDialogs& d = zq::util::getUserDialogs();
    if (!d.askOkCancel(_("Saadame kõik nimekirjas nähtavad meenutuskirjad e-postiga klientidele, kellel on "
                         "olemas e-posti aadress?"),
                       _("Kinnita")))
        return;
    const zq::net::TKasutajaSmtp k = zq::net::TKasutajaSmtp::fromKasutaja(m_dm.Kasutaja());
    if (!zq::net::KontrolliKasutajaSmtp(k.server, k.address, nullptr, true))
        return;
    // The user has already confirmed the sending, so an empty list is answered with a count of 0
    // instead of silence.
    if (!m_query->isActive() || m_query->isEmpty()) {
        d.Info(_("Saadetud e-postiga ") + QStringLiteral("0") + _(" dokumenti"), windowTitle());
        return;
    }
    TMkOutputServices s;
    if (LDokOutput) {
        switch (d.askYesNoCancel(_("Kas saadame ka seotud arved?"), windowTitle())) {
        case zq::util::DialogAnswer::Cancel:
            return;
        case zq::util::DialogAnswer::Yes:
            s.withRelated = true;
            s.outputLDok = LDokOutput;
            break;
        default:
            break;
        }
    }
    // Server, login, password and sender all come from the current user's settings, so the letters
    // go out under that user's name and address.
    s.smtpServer = k.server;
    s.needsLogin = k.needsLogin;
    s.password = k.savedPassword;
    s.fromName = k.senderName;
    s.fromAddress = k.address;
    s.smtpOptions = SmtpOptions;
    // The letter window's own expansion, for every letter of the run.
    struct DokKirjadTags final : TMkTagExpansion {
        explicit DokKirjadTags(decltype(DokKirjad) kirjad)
            : k(kirjad) {}
        // Each letter's row is handed over as the source of the tag values, so one expander serves
        // the whole run.
        QString expand(const QString& text, const zq::db::DataSet& letter) const override {
            return k->ExpandDokTags(text, letter, QString(), QString(), QString());
        }
        decltype(DokKirjad) k;
    } tags(DokKirjad);
    // expand() uses its pointer without a check, so the expander is attached only when the module
    // is there. The services keep just the address of the local object, which must live until the
    // run is over.
    if (DokKirjad)
        s.expandTags = &tags;
    d.setScreenCursor(zq::util::CursorShape::HourGlass);
    TMkOutputResult result;
    // A failure puts the cursor back and goes on to the caller. A scoped restorer would keep the
    // hourglass until the end of the method, over the message box as well.
    try {
        result = zq::warehouse::OutputLetters(m_dm, *m_query, true, TMkOutputMode::EMail, QString(), s);
    } catch (...) {
        d.setScreenCursor(zq::util::CursorShape::Default);
        throw;
    }
    d.setScreenCursor(zq::util::CursorShape::Default);
    // The count covers the letters sent; the skipped ones follow, one per line under their own
    // heading, and that part is missing when none were skipped.
    QString text = _("Saadetud e-postiga ") + QString::number(result.done) + _(" dokumenti");
    if (!result.skipped.isEmpty())
        text += QLatin1Char('\n') + _("Vahele jäid:") + QLatin1Char('\n') +
                result.skipped.join(QLatin1Char('\n'));
    d.Info(text, windowTitle());
}

} // namespace zq::warehouse
