/*
 * Runs the dialogs that turn a polled scale reading into the quantity handed back on OK. Each
 * timer tick goes through UpdateFromScale, which converts the grams into m_weight and sets the
 * status text and buttons; the tick then copies m_weight to Quantity and shows it. The piece
 * dialog reuses that reading, learns a weight per piece from a confirmed sample and then derives
 * the count from the load. There Quantity stays a weight during the ticks and becomes a count only
 * on OK. The compact classes change just geometry and font.
 */
#include "warehouse/scale_ui/fsisestakaalukogus.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/scale/weightunits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>

using zq::util::_;

namespace zq::scale {

namespace {

// The till's dialogs are read from a distance.
constexpr int kTillTextPixels = 19;

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, const QRect& at, bool readOnly) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(at);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& at) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    // Push buttons in a QDialog are auto-default, so a focused one would take Enter; with this
    // off, Enter stays with the button set as default.
    b->setAutoDefault(false);
    return b;
}

QWidget* panel(QWidget* parent, const char* name, const QRect& at) {
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(at);
    return p;
}

// Gives the controls the dialog's own font, with the size replaced only when pixels is above 0 and
// bold kept for lblError. It reaches just the controls that exist at the time of the call, so a
// constructor that adds more must call it again.
void setTextFont(QWidget* dialog, int pixels) {
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        QFont f = dialog->font();
        if (pixels > 0)
            f.setPixelSize(pixels);
        f.setBold(w->objectName() == QLatin1String("lblError"));
        w->setFont(f);
    }
    // A new font changes the space a label needs. lblError is left out because its text is centred
    // in a fixed strip, which adjustSize would shrink to the text.
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->objectName() != QLatin1String("lblError"))
            l->adjustSize();
}

// The shortest general form of the number.
QString numberText(double value) {
    return QString::number(value, 'g', 15);
}

} // namespace

// --- the weighed quantity ----------------------------------------------------------------

TfSisestaKaaluKogus::TfSisestaKaaluKogus(const TAutoScaleSettings& settings, QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fSisestaKaaluKogus"));
    setWindowTitle(_("Sisesta kogus"));
    setFixedSize(320, 130);
    pnlInitial = panel(this, "pnlInitial", {0, 0, 320, 80});
    lblError = new QLabel(pnlInitial);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setGeometry(0, 4, 320, 26);
    lblError->setAlignment(Qt::AlignCenter);
    lblUnitsWeight = label(pnlInitial, "lblUnitsWeight", _("Kaalul:"), 10, 44);
    edUnitsWeight = edit(pnlInitial, "edUnitsWeight", {130, 38, 180, 32}, true);
    // Without a scale this text stays, because UpdateFromScale sets m_weight and the status but
    // not this field.
    edUnitsWeight->setText(QStringLiteral("0"));
    pnlButtons = panel(this, "pnlButtons", {0, 80, 320, 50});
    btOkKaal = button(pnlButtons, "btOkKaal", _("&OK"), {10, 8, 95, 32});
    btOkKaal->setDefault(true);
    btNullScale = button(pnlButtons, "btNullScale", _("&Nulli"), {112, 8, 95, 32});
    btCancelKaal = button(pnlButtons, "btCancelKaal", _("&Cancel"), {214, 8, 95, 32});
    setTextFont(this, kTillTextPixels);
    tmScaleTimer.setObjectName(QStringLiteral("tmScaleTimer"));

    // The lambdas call virtual methods, so once a piece dialog is constructed its own OK handler
    // and tick run from these same connections.
    zq::ui::connectGuarded(btOkKaal, &QPushButton::clicked, this, [this] { btOkKaalClick(); });
    zq::ui::connectGuarded(btNullScale, &QPushButton::clicked, this, [this] { btNullScaleClick(); });
    connect(btCancelKaal, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(&tmScaleTimer, &QTimer::timeout, this, [this] { tmScaleUpdateTimer(); });

    // At least 100 ms between readings: a setting of 0 becomes 100, 250 stays 250. A QTimer with
    // interval 0 would fire on every pass of the event loop.
    m_interval = settings.scaleTimeout < 100 ? 100 : settings.scaleTimeout;
    m_scale = createAutoScale(settings);
    if (m_scale) {
        // During this constructor the virtual call runs this class's own version, even when a
        // piece dialog is being made, so that dialog's controls are not touched before they exist.
        tmScaleUpdateTimer();
        tmScaleTimer.start(m_interval);
    } else {
        // An unknown scale type gives no weight: nothing to hand back.
        UpdateFromScale();
    }
}

TfSisestaKaaluKogus::~TfSisestaKaaluKogus() {
    // m_scale is declared after tmScaleTimer and so is destroyed before it; the ticks end here,
    // while the scale object still exists.
    tmScaleTimer.stop();
}

// Changes the class and the caption only; the weight field follows at the next tick, which
// converts with the new class.
void TfSisestaKaaluKogus::SetUnit(const QString& unit) {
    if (unit == m_unit)
        return;
    m_unit = unit;
    m_unitClass = GetWeightUnitClass(unit);
    lblUnitsWeight->setText(_("Kaalul (") + GetWeightUnitName(m_unitClass) + _("):"));
    lblUnitsWeight->adjustSize();
}

bool TfSisestaKaaluKogus::UpdateFromScale() {
    // Starts at 0 so that a missing scale gives a weight of 0. With a reading of 1500 g and class
    // 1, m_weight becomes 1.5.
    double grams = 0;
    if (m_scale)
        m_scale->GetWeight(grams, m_errorText, false);
    m_weight = GramsToUnit(grams, m_unitClass);
    QPalette palette = lblError->palette();
    if (!m_scale || !m_scale->IsActive()) {
        lblError->setText(_("Kaaluga ühendus puudub!"));
        palette.setColor(QPalette::WindowText, Qt::red);
        lblError->setPalette(palette);
        btOkKaal->setEnabled(false);
        btNullScale->setEnabled(false);
        return false;
    }
    const bool stable = m_scale->IsStable();
    lblError->setText(stable ? QString() : _("Kaal stabiliseerub"));
    // A default palette drops the red left by an earlier lost connection.
    lblError->setPalette(QPalette());
    btOkKaal->setEnabled(stable);
    btNullScale->setEnabled(stable);
    return true;
}

void TfSisestaKaaluKogus::showWeight(double value) {
    edUnitsWeight->setText(numberText(value));
}

void TfSisestaKaaluKogus::useFormFont() {
    setTextFont(this, 0);
}

void TfSisestaKaaluKogus::tmScaleUpdateTimer() {
    UpdateFromScale();
    Quantity = m_weight;
    showWeight(Quantity);
}

void TfSisestaKaaluKogus::btNullScaleClick() {
    if (m_scale)
        m_scale->Zero(false);
}

// Quantity already holds the last tick's weight, and that tick left OK enabled only if the reading
// was stable.
void TfSisestaKaaluKogus::btOkKaalClick() {
    accept();
}

// --- the quantity in pieces -----------------------------------------------------------------

TfSisestaTykiKogus::TfSisestaTykiKogus(const TAutoScaleSettings& settings, QWidget* owner)
    : TfSisestaKaaluKogus(settings, owner) {
    setObjectName(QStringLiteral("fSisestaTykiKogus"));
    setFixedSize(360, 330);
    pnlInitial->setGeometry(0, 0, 360, 140);
    lblError->setGeometry(0, 4, 360, 26);
    lblUnitsWeight->move(10, 44);
    edUnitsWeight->setGeometry(190, 38, 160, 32);
    lblUnits = label(pnlInitial, "lblUnits", _("Ühikute kogus:"), 10, 80);
    edUnits = edit(pnlInitial, "edUnits", {190, 74, 160, 32}, false);
    // Typing is limited to digits, but an empty field passes: the tick and both button handlers
    // treat it as no count typed.
    edUnits->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edUnits));
    btConfirmInput = button(pnlInitial, "btConfirmInput", _("&Kinnita"), {190, 108, 95, 30});
    pnlUnitsWeight = panel(this, "pnlUnitsWeight", {0, 140, 360, 140});
    lblWholeWeight = label(pnlUnitsWeight, "lblWholeWeight", _("Ühikute kaal kokku:"), 10, 18);
    lblEnteredUnits = label(pnlUnitsWeight, "lblEnteredUnits", _("Sisestatud ühikud:"), 10, 58);
    lblWeightPerUnit = label(pnlUnitsWeight, "lblWeightPerUnit", _("Ühiku kaal:"), 10, 98);
    edWholeWeight = edit(pnlUnitsWeight, "edWholeWeight", {190, 12, 160, 32}, true);
    edEnteredUnits = edit(pnlUnitsWeight, "edEnteredUnits", {190, 52, 160, 32}, true);
    edWeightPerUnit = edit(pnlUnitsWeight, "edWeightPerUnit", {190, 92, 160, 32}, true);
    for (QLineEdit* e : {edWholeWeight, edEnteredUnits, edWeightPerUnit})
        e->setEnabled(false);
    pnlButtons->setGeometry(0, 280, 360, 50);
    btOkKaal->move(10, 8);
    btNullScale->move(132, 8);
    btCancelKaal->move(254, 8);
    // Needed a second time: the base constructor's call came before the controls made above
    // existed.
    setTextFont(this, kTillTextPixels);
    zq::ui::connectGuarded(btConfirmInput, &QPushButton::clicked, this, [this] { btConfirmInputClick(); });
    btConfirmInput->setEnabled(false);
    // The base constructor's first reading may have enabled OK; here it has to wait for a tick
    // that finds a typed count.
    btOkKaal->setEnabled(false);
}

void TfSisestaTykiKogus::tmScaleUpdateTimer() {
    const bool answers = UpdateFromScale();
    Quantity = m_weight;
    showWeight(Quantity);
    // A typed count makes OK usable also while the reading settles; without
    // the scale's answer nothing is.
    const bool typed = answers && !edUnits->text().isEmpty();
    btConfirmInput->setEnabled(typed);
    btOkKaal->setEnabled(typed);
    // Once confirmed, each tick with a load rewrites edUnits from the weight, so a count typed
    // later is replaced. Quantity is still a weight in all three branches, which
    // btConfirmInputClick relies on when it divides it by the count.
    if (m_confirmed && m_weight != 0) {
        GetWeightInput();
    } else if (m_weight == 0) {
        Quantity = 0;
    } else {
        Quantity = m_weight;
        showWeight(Quantity);
    }
}

// The count of the load from the sample's weight per piece, rounded half up.
void TfSisestaTykiKogus::GetWeightInput() {
    Quantity = m_weight;
    showWeight(Quantity);
    // Only a confirmed sample gives a weight per piece to divide by.
    if (m_unitWeight <= 0)
        return;
    // If 10 pieces weighed 0.25, m_unitWeight is 0.025; a load of 1.26 then gives 50.4, plus 0.5
    // is 50.9, and floor makes it 50.
    m_count = std::floor(m_weight / m_unitWeight + 0.5);
    edUnits->setText(QString::number(m_count, 'f', 0));
}

// The validator restricts typing but not setText, and it lets "0" and an empty field through, so
// the text is checked in full here. The exception leaves the dialog open, since the callers have
// not yet changed their state or accepted.
double TfSisestaTykiKogus::typedCount() const {
    const QString text = edUnits->text().trimmed();
    bool ok = false;
    const double count = text.toDouble(&ok);
    if (!ok || !std::isfinite(count))
        throw zq::util::EZQError(
            _("'%1' ei ole sobiv ühikute kogus: sisesta ühikute arv numbritega").arg(text));
    if (count <= 0)
        throw zq::util::EZQError(_("Ühikute kogus peab olema suurem kui 0"));
    return count;
}

void TfSisestaTykiKogus::btConfirmInputClick() {
    // The tick disables the button for an empty field, so this is met when the field is cleared
    // between two ticks or on a direct call. m_unitWeight keeps its value; while that is 0,
    // GetWeightInput returns before dividing.
    if (edUnits->text().isEmpty()) {
        showWeight(Quantity);
        m_confirmed = true;
        return;
    }
    const double count = typedCount();
    // Both checks come before the assignments, so a refused sample leaves an earlier confirmed one
    // in force. A zero weight would make m_unitWeight 0, and no count could be derived from it.
    if (!(Quantity > 0))
        throw zq::util::EZQError(_("Kaalul ei ole midagi: pane loendatud ühikud kaalule ja kinnita uuesti"));
    m_count = count;
    m_unitWeight = Quantity / count;
    // Three decimals are for display only: 0.00025 shows as "0.000", while m_unitWeight keeps the
    // full value for the division.
    edWeightPerUnit->setText(QString::asprintf("%.3f", m_unitWeight));
    edWholeWeight->setText(numberText(Quantity));
    edEnteredUnits->setText(QString::number(m_count, 'f', 0));
    m_confirmed = true;
}

void TfSisestaTykiKogus::btOkKaalClick() {
    if (edUnits->text().isEmpty())
        Quantity = m_weight;
    else
        // The count the load gave, or the one the user counted and typed.
        Quantity = m_confirmed && m_unitWeight > 0 ? m_count : typedCount();
    accept();
}

// --- the stock document's compact forms ---------------------------------------------------

TfSisestaKaaluKogusLadu::TfSisestaKaaluKogusLadu(const TAutoScaleSettings& settings, QWidget* owner)
    : TfSisestaKaaluKogus(settings, owner) {
    setFixedSize(209, 83);
    pnlInitial->setGeometry(0, 0, 209, 51);
    lblError->setGeometry(0, 1, 209, 15);
    lblUnitsWeight->move(8, 20);
    edUnitsWeight->setGeometry(79, 16, 122, 21);
    pnlButtons->setGeometry(0, 51, 209, 32);
    btOkKaal->setGeometry(8, 4, 63, 22);
    btNullScale->setGeometry(73, 4, 63, 22);
    btCancelKaal->setGeometry(138, 4, 63, 22);
    // Comes last because the base constructor set the larger till font, which does not suit these
    // small fields; it also fits the labels to the new size.
    useFormFont();
}

TfSisestaTykiKogusLadu::TfSisestaTykiKogusLadu(const TAutoScaleSettings& settings, QWidget* owner)
    : TfSisestaTykiKogus(settings, owner) {
    setFixedSize(234, 222);
    pnlInitial->setGeometry(0, 0, 234, 94);
    lblError->setGeometry(0, 1, 234, 15);
    lblUnitsWeight->move(8, 21);
    lblUnits->move(8, 46);
    edUnitsWeight->setGeometry(122, 20, 104, 21);
    edUnits->setGeometry(122, 45, 104, 21);
    btConfirmInput->setGeometry(122, 65, 63, 22);
    pnlUnitsWeight->setGeometry(0, 94, 234, 96);
    lblWholeWeight->move(8, 16);
    lblEnteredUnits->move(8, 42);
    lblWeightPerUnit->move(8, 67);
    edWholeWeight->setGeometry(122, 13, 103, 21);
    edEnteredUnits->setGeometry(122, 39, 103, 21);
    edWeightPerUnit->setGeometry(122, 64, 103, 21);
    pnlButtons->setGeometry(0, 190, 234, 32);
    btOkKaal->setGeometry(8, 5, 63, 22);
    btNullScale->setGeometry(85, 5, 63, 22);
    btCancelKaal->setGeometry(162, 5, 63, 22);
    // Replaces the till font that both base constructors applied, now that the controls of both
    // have their compact places.
    useFormFont();
}

} // namespace zq::scale
