/*
 * Reads a text table of fixed assets and creates one act for each row it takes. Import drives it:
 * the file is chosen and opened, ReadRows fills m_rows, Validate checks them against the company,
 * and DoImport writes the acts, each stage running only if the one before succeeded. The table
 * comes in two layouts told apart by the heading row: on row 1 it is plain, lower down it is
 * dated, needs a sale column and may carry a row of dates. With an error list, row problems are
 * collected; without one the first stops the run.
 */
#include "assets/data/pohivaradimp.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpvakt.h"
#include "core/db/decimal.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/ehtextfileimp.h"

#include <QBuffer>
#include <QHash>

#include <exception>

using zq::util::_;

namespace zq::assets {

namespace {

const QString kGrupp = QStringLiteral("Põhivara grupp");
const QString kNimi = QStringLiteral("Põhivara nimi");
const QString kSoetus = QStringLiteral("Soetusmaksumus");
const QString kMaar = QStringLiteral("Amordimäär");
const QString kEsmane = QStringLiteral("Esmane arvelevõtt");
const QString kMuugiaeg = QStringLiteral("Müügiaeg");
const QString kJaak = QStringLiteral("jääkväärtus");
const QString kAllkonto = QStringLiteral("Allkonto nr");

[[noreturn]] void required(const QString& label) {
    throw zq::util::EZQError(_("Väli '%1' peab olema täidetud").arg(label));
}

QString rowError(const QString& message, int reaNr) {
    return message + QStringLiteral(" (#") + QString::number(reaNr) + u')';
}

// Going through text with four decimals fixes both the scale and the rounding: 0.2 becomes 0.2000.
zq::Decimal summaNeliKohta(double value) {
    return zq::Decimal::fromString(QString::number(value, 'f', 4));
}

} // namespace

TdmPohivaradImpBase::TdmPohivaradImpBase(TPvImportChoices* choices)
    : m_choices(choices)
    , m_imp(std::make_unique<zq::ui::TEHTextFileImp>()) {
    m_imp->LTrue = QStringLiteral("+");
}

TdmPohivaradImpBase::~TdmPohivaradImpBase() = default;

QString TdmPohivaradImpBase::Caption() {
    return _("Põhivara import");
}

bool TdmPohivaradImpBase::SelectFile() {
    return m_choices && m_choices->chooseFile(*m_imp, GetImportDir());
}

// Needed again whenever the start row changes, because the headings are read from that row. A
// table without a file name is rebuilt from the text already held.
void TdmPohivaradImpBase::reopen() {
    // The settings chosen stay; only the text is read again from the row set.
    if (!m_imp->FileName().isEmpty()) {
        m_imp->SetIsActive(true);
    } else {
        QByteArray bytes = m_imp->Text().toUtf8();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        m_imp->Open(buffer);
    }
    m_imp->ReadHeader();
}

bool TdmPohivaradImpBase::Import(QStringList* errors) {
    if (!SelectFile())
        return false;
    CloseTable();
    // Forgets the date of an earlier run, which AskTransitionDate would otherwise offer again.
    m_transitionDate = QDate();
    bool ok = false;
    try {
        reopen();
        ok = ReadRows(errors);
        if (ok)
            ok = Validate(errors) && DoImport();
    } catch (...) {
        // The reader and the rows are released on failure as well, before the caller sees the
        // exception.
        m_imp->SetIsActive(false);
        CloseTable();
        throw;
    }
    m_imp->SetIsActive(false);
    CloseTable();
    return ok && (!errors || errors->isEmpty());
}

// Used for the dated layout. A rate or an entry date is enough, so a row with just one of them
// gets through and is then refused by readRow, naming a missing field; a row with neither is
// passed over.
bool TdmPohivaradImpBase::IsImportRow() const {
    zq::ui::TEHTextFileImp& imp = *m_imp;
    if (imp.GetColTextByName(kGrupp).trimmed().isEmpty())
        return false;
    if (imp.GetColTextByName(kMaar).trimmed().isEmpty() && imp.GetColTextByName(kEsmane).trimmed().isEmpty())
        return false;
    return !m_hasMuugiaeg || imp.GetColTextByName(kMuugiaeg).trimmed().isEmpty();
}

TPvImpRida TdmPohivaradImpBase::readRow(int reaNr) {
    zq::ui::TEHTextFileImp& imp = *m_imp;
    const auto text = [&](const QString& name) { return imp.GetColTextByName(name).trimmed(); };
    TPvImpRida r;
    r.reaNr = reaNr;
    // Cut to 20 characters before anything looks the group up, so Validate searches for the
    // shortened code.
    r.pohivaragrupp = text(kGrupp).left(20);
    r.nimetus = text(kNimi).left(100);
    if (!text(kSoetus).isEmpty())
        r.soetusMaksumus = imp.GetColFloatByName(kSoetus);
    else
        required(_("Soetusmaksumus"));
    // "20%" and "20" are the same rate.
    if (const QString maar = text(kMaar).section(u'%', 0, 0).trimmed(); !maar.isEmpty()) {
        // The text before the first percent sign is taken: '20 %' gives 20, and 'abc' is refused.
        if (!zq::util::IsFloatText(maar))
            throw zq::util::EZQError(_("'%1' ei ole sobiv arv").arg(maar));
        r.amortisatsioonAastas = zq::util::TextToFloat(maar);
    } else
        required(_("Amordimäär"));
    if (!text(kEsmane).isEmpty())
        r.soetusaeg = imp.GetColDateByName(kEsmane);
    else
        required(_("Esmane arvelevõtt"));
    if (!text(kJaak).isEmpty())
        r.jaakvaartus = imp.GetColFloatByName(kJaak);
    else
        required(_("jääkväärtus"));
    if (m_hasAllkonto && !text(kAllkonto).isEmpty())
        r.allkontoNr = imp.GetColIntByName(kAllkonto);
    // Checked after the amounts and dates, so a row missing both cost and group is reported for
    // the cost.
    if (r.pohivaragrupp.isEmpty())
        required(_("Põhivara grupp"));
    if (r.nimetus.isEmpty())
        required(_("Põhivara nimi"));
    return r;
}

void TdmPohivaradImpBase::readDateRow() {
    const QDate soetus = m_imp->GetColDateByName(kSoetus);
    const QDate jaak = m_imp->GetColDateByName(kJaak);
    // Two invalid dates compare equal and pass here; the validity test below catches them.
    if (soetus != jaak)
        throw zq::util::EZQError(
            _("Veergude 'Soetusmaksumus' ja 'jääkväärtus' kuupäevad peavad olema samad"));
    if (!jaak.isValid() || jaak.day() != jaak.daysInMonth())
        throw zq::util::EZQError(_("Veerul 'jääkväärtus' peab olema kuu viimane päev"));
    m_transitionDate = jaak.addDays(1);
}

bool TdmPohivaradImpBase::ReadRows(QStringList* errors) {
    zq::ui::TEHTextFileImp& imp = *m_imp;
    // The start row already set is tried first, then row 2, then row 1; each try has to read the
    // headings again.
    if (!imp.GetColExist(kGrupp)) {
        imp.SetStartFromRow(2);
        reopen();
        if (!imp.GetColExist(kGrupp)) {
            imp.SetStartFromRow(1);
            reopen();
        }
    }
    m_dated = imp.StartFromRow() != 1;
    for (const QString& name : {kGrupp, kNimi, kSoetus, kMaar, kEsmane, kJaak})
        imp.GetColIndex(name); // raises the reader's missing-column message
    if (m_dated)
        imp.GetColIndex(kMuugiaeg);
    m_hasMuugiaeg = imp.GetColExist(kMuugiaeg);
    m_hasAllkonto = imp.GetColExist(kAllkonto);

    QString ilmaGrupita;
    int ilmaGrupitaArv = 0;
    // The first data row follows the headings: headings on row 2 make it row 3 in messages. The
    // count goes up in the loop header, so that continue does not skip it.
    int reaNr = imp.StartFromRow() + 1;
    bool first = true;
    for (bool more = imp.FirstRow(true); more; more = imp.NextRow(), ++reaNr, first = false) {
        try {
            const auto has = [&](const QString& name) {
                return !imp.GetColTextByName(name).trimmed().isEmpty();
            };
            const bool sold = m_hasMuugiaeg && has(kMuugiaeg);
            if (m_dated && first && imp.GetColTextByName(kNimi).trimmed() == QLatin1String("nimetus")) {
                readDateRow();
                continue;
            }
            // The plain layout takes every unsold row, so an incomplete one is an error; the dated
            // one passes over rows that do not look like assets to import.
            const bool import = m_dated ? IsImportRow() : !sold;
            if (import) {
                m_rows.push_back(readRow(reaNr));
                continue;
            }
            // Only the dated layout gets past this test, as the plain one leaves out sold rows
            // alone. What remains has all the required fields but the group, so the user is told.
            if (!first && !sold && has(kNimi) && has(kMaar) && has(kSoetus) && has(kEsmane) && has(kJaak)) {
                ++ilmaGrupitaArv;
                // Ten rows are written out in full; the eleventh starts a short list and later
                // ones add just their number.
                if (ilmaGrupitaArv <= 10)
                    ilmaGrupita += QStringLiteral("* põhivara \"") + imp.GetColTextByName(kNimi).trimmed() +
                                   QStringLiteral("\" real #") + QString::number(reaNr) +
                                   QStringLiteral(" ei ole märgitud Põhivara gruppi\r\n");
                else if (ilmaGrupitaArv == 11)
                    ilmaGrupita +=
                        QStringLiteral("* veel on ilma Põhivara grupita read #") + QString::number(reaNr);
                else
                    ilmaGrupita += QStringLiteral(", #") + QString::number(reaNr);
            }
        } catch (const std::exception& e) {
            if (!errors)
                throw;
            errors->append(rowError(QString::fromUtf8(e.what()), reaNr));
        }
    }
    if (errors && !errors->isEmpty())
        return false;
    // Asked only when no row failed; a refusal returns false without adding an error.
    if (!ilmaGrupita.isEmpty()) {
        zq::util::DialogQuestion q;
        q.buttons = zq::util::DialogButtons::OkCancel;
        q.caption = Caption();
        q.text = ilmaGrupita + QStringLiteral("\r\n\r\n") +
                 _("Ilma Põhivara grupita read ei kuulu importimisele!") + QStringLiteral("\r\n\r\n") +
                 _("Kas soovite jätkata?");
        q.defaultAnswer = zq::util::DialogAnswer::Ok;
        if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok)
            return false;
    }
    return true;
}

bool TdmPohivaradImpBase::AskTransitionDate() {
    const QDate start = GetModuleStartDate();
    QString value;
    if (m_transitionDate.isValid())
        value = m_transitionDate.toString(QStringLiteral("dd.MM.yyyy"));
    else if (start.isValid())
        value = start.toString(QStringLiteral("dd.MM.yyyy"));
    if (!zq::util::MyInputQuery(Caption(), _("Sisestage ülemineku kuupäev"), value))
        return false;
    const QDate date = zq::util::ParseDateText(value.trimmed());
    // Without a known start date there is no lower bound. A refused date leaves m_transitionDate
    // as it was.
    if (start.isValid() && date < start) {
        zq::util::getUserDialogs().ShowMessage(
            zq::util::MessageKind::Error,
            _("VIGA: ülemineku kuupäev ei saa olla varasem põhivaramooduli kasutuselevõtu kuupäevast!"),
            Caption());
        return false;
    }
    m_transitionDate = date;
    return true;
}

// --- the import into the company ---------------------------------------------------

TdmPohivaradImp1::TdmPohivaradImp1(TdmPohiVarad& pohiVarad, TPvImportChoices* choices)
    : TdmPohivaradImpBase(choices)
    , m_pohiVarad(pohiVarad) {}

TdmPohivaradImp1::~TdmPohivaradImp1() = default;

QString TdmPohivaradImp1::GetImportDir() {
    return m_pohiVarad.mainData().GetFirmaDokKataloog(false);
}

QDate TdmPohivaradImp1::GetModuleStartDate() {
    if (!m_pohiVarad.MooduliAlgus().isValid())
        m_pohiVarad.LoeMooduliAlgus();
    return m_pohiVarad.MooduliAlgus();
}

bool TdmPohivaradImp1::Validate(QStringList* errors) {
    zq::util::TCursorScope busy(zq::util::CursorShape::HourGlass);
    // The new components' sub-accounts go on the account of sub-account
    // group 10; without one the routine shows its error.
    QString konto;
    m_pohiVarad.mainData().GetKontoAllkontoGrupiJargi(10, m_pohiVarad.trPohiVarad(), konto, 10);
    if (konto.isEmpty())
        return false;
    bool ok = true;
    // Many rows share a group: each group is looked up once.
    QHash<QString, std::pair<bool, QString>> groups;
    for (const TPvImpRida& r : m_rows) {
        QString message;
        auto it = groups.find(r.pohivaragrupp);
        if (it == groups.end()) {
            bool exists = false;
            const QString p = m_pohiVarad.GetGruppAmordiPohimote(r.pohivaragrupp, &exists);
            it = groups.insert(r.pohivaragrupp, {exists, p});
        }
        const bool found = it->first;
        const QString& pohimote = it->second;
        // Each row gets at most one message, for the first check it fails: group missing, group
        // without a principle, then sub-account. A sub-account number given without a choices
        // object counts as not found.
        if (!found)
            message = _("Ei leia põhivaragruppi ") + u'"' + r.pohivaragrupp + u'"';
        else if (pohimote.isEmpty())
            message = _("Põhivaragrupi ") + u'"' + r.pohivaragrupp + u'"' + _(" amordipõhimõte määramata");
        else if (r.allkontoNr > 0 && !(choices() && choices()->allkontoOlemas(konto, r.allkontoNr)))
            message = _("Ei leia allkontot nr ") + QString::number(r.allkontoNr);
        if (message.isEmpty())
            continue;
        // One bad row blocks the whole import, but with a list the remaining rows are still
        // checked.
        ok = false;
        if (!errors) {
            zq::util::getUserDialogs().ShowMessage(
                zq::util::MessageKind::Error, _("Tekkis viga: ") + rowError(message, r.reaNr), Caption());
            return false;
        }
        errors->append(rowError(message, r.reaNr));
    }
    return ok;
}

bool TdmPohivaradImp1::DoImport() {
    m_created = 0;
    // Both questions come before BeforeImport, so cancelling either one ends the run before an act
    // is started.
    m_tehLiik = choices() ? choices()->pickTehLiik() : QString();
    if (m_tehLiik.isEmpty())
        return false;
    if (!AskTransitionDate())
        return false;
    const QString pvkKood = m_pohiVarad.GetTehLiikPvkKood(m_tehLiik);
    zq::util::TCursorScope busy(zq::util::CursorShape::HourGlass);
    // Paired with AfterImport, which is told whether the loop finished; on failure it runs before
    // the exception goes on.
    BeforeImport();
    try {
        // One act module for the run: its statements are prepared once and
        // each row starts a new act in it.
        TdmPvAkt akt(m_pohiVarad);
        akt.SetReloadAfterSave(false);
        // No dialogs: a component without a sub-account gets a new one.
        akt.SetInteractive(false);
        for (const TPvImpRida& r : m_rows) {
            akt.New(PvAktiLiik::Arvele);
            akt.SetFixedAllkonto(r.allkontoNr > 0 ? r.allkontoNr : 0);
            TPvAktHead& h = akt.head();
            // The act is dated at the transition and depreciation starts then, while the original
            // date from the file goes into esmaneArvelAlates.
            h.dokKuup = TransitionDate();
            h.tehLiikKood = m_tehLiik;
            h.pvkKood = pvkKood;
            h.selgitus = m_tehLiik;
            h.pvNimi = r.nimetus;
            h.pvKirjeldus = r.nimetus;
            h.pvGrKood = r.pohivaragrupp;
            h.esmaneArvelAlates = r.soetusaeg;
            h.koguPohivara = true;
            TPvAktRida& row = akt.addRow();
            row.pvkNimi = r.nimetus;
            row.amortAlates = TransitionDate();
            row.values[QStringLiteral("SOETUSMAKSUMUS")] =
                QVariant::fromValue(summaNeliKohta(r.soetusMaksumus));
            row.values[QStringLiteral("AMORDI_MAAR")] =
                QVariant::fromValue(summaNeliKohta(r.amortisatsioonAastas));
            row.values[QStringLiteral("JAAKVAARTUS")] = QVariant::fromValue(summaNeliKohta(r.jaakvaartus));
            // Depreciation so far is cost less residual, 1000 and 400 giving 600; both are rounded
            // first, so the three stored figures add up exactly.
            row.values[QStringLiteral("AMORT")] =
                QVariant::fromValue(summaNeliKohta(r.soetusMaksumus) - summaNeliKohta(r.jaakvaartus));
            row.values[QStringLiteral("TURUVAARTUS")] = QVariant::fromValue(summaNeliKohta(r.jaakvaartus));
            // Useful life is 100 divided by the yearly rate, so 20 gives 5 years and 30 gives
            // 3.3333. A rate of 0 would divide by zero, so the field is left unset.
            if (r.amortisatsioonAastas != 0)
                row.values[QStringLiteral("KASULIK_ELUIGA")] =
                    QVariant::fromValue(summaNeliKohta(1.0 / (r.amortisatsioonAastas * 0.01)));
            akt.Save();
            ++m_created;
        }
    } catch (...) {
        AfterImport(false);
        throw;
    }
    AfterImport(true);
    return true;
}

} // namespace zq::assets
