/*
 * Works out the gross pay that leaves a person a wanted net amount. A lookup puts the picked key
 * in the edit's tool tip and a readable name in its text, and the calculation takes the person and
 * pay type from the tool tips. A click on btArvuta goes through the inputs in turn and ends at the
 * first one that fails, so the payroll module gets a complete set. The two results come back from
 * one call and go into read-only fields.
 */
#include "payroll/orders_ui/dlgnetostbrutokalku.h"

#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::payroll {

using zq::util::_;

namespace {

// Read-only, with the palette's Button colour as the background, so the field looks like output
// and not like a place to type.
QLineEdit* tulemus(QWidget* owner, const char* name) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    e->setPalette(p);
    return e;
}

// A plain number with the locale's decimal separator and only the decimals
// it has.
QString numbrina(double v) {
    QString s = QString::number(v, 'f', 2);
    // Trailing zeros go only while a point is left, which protects the zeros of whole numbers:
    // 1200.5 goes "1200.50", "1200.5"; 1200 goes "1200.00", "1200.", "1200" and stops there.
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    // The separator is swapped last because the loop above looks for a point.
    return s.replace(u'.', zq::util::getFormatSettings().decimalSeparator);
}

} // namespace

TdlgNetostBrutoKalku::TdlgNetostBrutoKalku(TdmTooPalkFirma& palk, zq::ui::KindLookup* otsija, QWidget* owner)
    : QWidget(owner)
    , m_palk(palk)
    , m_otsija(otsija) {
    setObjectName(QStringLiteral("dlgNetostBrutoKalku"));
    setWindowTitle(_("Netost bruto kalkulaator"));
    edMakseKuupaev = new zq::db::TEditBtn(this);
    edMakseKuupaev->setObjectName(QStringLiteral("edMakseKuupaev"));
    // Starts at today, written in the short date format of the program's settings.
    edMakseKuupaev->setText(QDate::currentDate().toString(zq::util::getFormatSettings().shortDateFormat));
    edIsik = new zq::db::TEditBtn(this);
    edIsik->setObjectName(QStringLiteral("edIsik"));
    // Typing is barred in the two picked fields: a typed name would leave the tool tip, and so the
    // key used in the calculation, unchanged.
    edIsik->setReadOnly(true);
    edTooTasuLiik = new zq::db::TEditBtn(this);
    edTooTasuLiik->setObjectName(QStringLiteral("edTooTasuLiik"));
    edTooTasuLiik->setReadOnly(true);
    edNetoSumma = new QLineEdit(this);
    edNetoSumma->setObjectName(QStringLiteral("edNetoSumma"));
    edVarasemNetoSumma = new QLineEdit(QStringLiteral("0"), this);
    edVarasemNetoSumma->setObjectName(QStringLiteral("edVarasemNetoSumma"));
    edVarasemNetoSumma->setToolTip(_("Sama kuu varasem netomakse"));
    edMVT = tulemus(this, "edMVT");
    edBrutoSumma = tulemus(this, "edBrutoSumma");

    auto* form = new QFormLayout;
    form->addRow(_("Maksekuupäev"), edMakseKuupaev);
    form->addRow(_("Isik:"), edIsik);
    form->addRow(_("Tasuliik"), edTooTasuLiik);
    form->addRow(_("Makse netosumma:"), edNetoSumma);
    form->addRow(_("Varasem netosumma:"), edVarasemNetoSumma);
    form->addRow(_("Makse MVT:"), edMVT);
    form->addRow(_("Makse brutosumma:"), edBrutoSumma);
    btArvuta = new QPushButton(_("Arvuta"), this);
    btArvuta->setObjectName(QStringLiteral("btArvuta"));
    btArvuta->setDefault(true);
    btCancel = new QPushButton(_("Sulge"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    auto* nupud = new QHBoxLayout;
    nupud->addStretch();
    nupud->addWidget(btArvuta);
    nupud->addWidget(btCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(nupud);

    // Both lookups share one handler; the kind passed here decides how the key is handed over.
    zq::ui::connectGuarded(edIsik, &zq::db::TEditBtn::btnClick, this,
                           [this] { edTooTasuLiikBtnClick(edIsik, kIsikOtsing); });
    zq::ui::connectGuarded(edTooTasuLiik, &zq::db::TEditBtn::btnClick, this,
                           [this] { edTooTasuLiikBtnClick(edTooTasuLiik, kTasuLiigiOtsing); });
    zq::ui::connectGuarded(edMakseKuupaev, &zq::db::TEditBtn::btnClick, this,
                           &TdlgNetostBrutoKalku::edMakseKuupaevBtnClick);
    zq::ui::connectGuarded(btArvuta, &QPushButton::clicked, this, &TdlgNetostBrutoKalku::btArvutaClick);
    connect(btCancel, &QPushButton::clicked, this, &QWidget::close);
}

void TdlgNetostBrutoKalku::edTooTasuLiikBtnClick(zq::db::TEditBtn* edit, int kind) {
    if (!m_otsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.transaction = &m_palk.GetTransaction();
    // A person's key is a number, so the current one goes along as contextId, and an empty tool
    // tip becomes 0. A pay type's key is a code, so it travels as text in contextText and
    // contextId stays 0.
    request.contextId = kind == kIsikOtsing ? edit->toolTip().toInt() : 0;
    request.keyIsCode = kind == kTasuLiigiOtsing;
    if (kind == kTasuLiigiOtsing)
        request.contextText = edit->toolTip();
    // An empty key leaves the edit with its earlier key and name, so a lookup without a choice
    // changes nothing.
    const QString key = m_otsija->LookupByKind(request);
    if (key.isEmpty())
        return;
    // Key and text must change together, since btArvutaClick uses the key while the user sees the
    // text. Where the lookup gave no name, the key itself is shown.
    edit->setToolTip(key);
    edit->setText(request.name.isEmpty() ? key : request.name);
}

void TdlgNetostBrutoKalku::edMakseKuupaevBtnClick() {
    QString text = edMakseKuupaev->text();
    // The edit is written only when the call reports a choice; otherwise the typed text stays.
    if (m_palk.MainData().selectDateForText(text))
        edMakseKuupaev->setText(text);
}

// The standard conversion of a typed number, its blanks and thousands
// separators dropped and either separator read as the decimal one.
double TdlgNetostBrutoKalku::arv(const QString& text) const {
    QString s = zq::maindata::TdmMainData::NormalizeNumberText(text.trimmed());
    // The C locale parses with a point, so the user's separator is turned into one first: with a
    // decimal comma, "1234,5" is read as 1234.5.
    s.replace(zq::util::getFormatSettings().decimalSeparator, u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    // Text that is no number throws instead of counting as 0, which ends the calculation before
    // the payroll module is called. The message quotes the text as typed, not its normalized form.
    if (!ok)
        throw zq::util::EZQError(zq::util::_("'%1' ei ole sobiv arv").arg(text.trimmed()));
    return v;
}

void TdlgNetostBrutoKalku::btArvutaClick() {
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    // An empty tool tip converts to 0, so 0 stands for "no person picked".
    const int iKId = edIsik->toolTip().trimmed().toInt();
    if (iKId == 0) {
        dialogs.Error(_("Isik on kohustuslik!"));
        return;
    }
    if (edMakseKuupaev->text().trimmed().isEmpty()) {
        dialogs.Error(_("Maksekuupäev on kohustuslik!"));
        return;
    }
    QDate kuup;
    // A date that can't be read ends the click here, with the result fields untouched.
    if (!zq::ledger::TryParseDateText(kuup, edMakseKuupaev->text().trimmed(),
                                      m_palk.MainData().Preferences().DateSeparators()))
        return;
    const QString tasuLiik = edTooTasuLiik->toolTip().trimmed();
    if (tasuLiik.isEmpty()) {
        dialogs.Error(_("Tasuliik on kohustuslik!"));
        return;
    }
    // Tested before arv, so that a blank amount gets its own message and not the one about an
    // unsuitable number.
    if (edNetoSumma->text().trimmed().isEmpty()) {
        dialogs.Error(_("Summa on kohustuslik!"));
        return;
    }
    // Both amounts are parsed before the sign check. A blank earlier net counts as 0, while a
    // blank wanted net has already been refused.
    const double neto = arv(edNetoSumma->text());
    const double varasem =
        edVarasemNetoSumma->text().trimmed().isEmpty() ? 0.0 : arv(edVarasemNetoSumma->text());
    // Zero passes; only amounts below it are refused.
    if (neto < 0) {
        dialogs.Error(_("Negatiivne summa ei ole toetatud!"));
        return;
    }
    double mvt = 0;
    // One call gives both results: the gross is returned and the tax-free income comes back
    // through mvt, so mvt must be read after the call.
    const double bruto = m_palk.ArvutaNetostBruto(iKId, kuup, varasem, mvt, tasuLiik, neto);
    edMVT->setText(numbrina(mvt));
    edBrutoSumma->setText(numbrina(bruto));
}

} // namespace zq::payroll
