// The parts every list of received e-documents shares.
#include "posting/edoc_ui/fmedocimplistbaas.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmpvvsetvajakont.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace zq::edoc {

using zq::util::_;

const QString TfmEDocImpListBaas::kAktiivne = QStringLiteral("TEE_DOK_KANNE");
const QString TfmEDocImpListBaas::kTegemata = QStringLiteral("cbVajaKonteerida");

void TfmEDocImpListBaas::placeColumns(zq::db::DataSet& ds, std::span<const TEDocListColumn> columns) {
    int index = 0;
    for (const TEDocListColumn& c : columns) {
        zq::db::Field* f = ds.findField(QLatin1String(c.field));
        if (!f)
            continue;
        // The index grows only for fields that were found, so the positions have no gaps: with A,
        // B and C listed and B lacking, A goes to 0 and C to 1.
        ds.moveField(f, index++);
        f->setVisible(c.visible);
        f->setDisplayLabel(_(c.caption));
        if (c.width > 0)
            f->setDisplayWidth(c.width);
    }
}

void TfmEDocImpListBaas::addActiveBoxes(QWidget* parent, const std::function<void(QWidget*)>& put) {
    cbAinultAktiivsed = new QCheckBox(_("Ainult aktiivsed"), parent);
    cbAinultAktiivsed->setObjectName(QStringLiteral("cbAinultAktiivsed"));
    cbVajaKonteerida = new QCheckBox(_("Ainult tegemata"), parent);
    // The object name is the same constant as the filter key, so the two must change together.
    cbVajaKonteerida->setObjectName(kTegemata);
    for (QCheckBox* c : {cbAinultAktiivsed, cbVajaKonteerida}) {
        // Checked before put receives the box, so a handler that put connects does not fire for
        // this initial state.
        c->setChecked(true);
        put(c);
    }
}

void TfmEDocImpListBaas::makeInfoPanel(std::function<void()> clicked) {
    panEArveInfo = new QLabel(this);
    panEArveInfo->setObjectName(QStringLiteral("panEArveInfo"));
    panEArveInfo->setToolTip(_("Näita alusdokumendi infot"));
    panEArveInfo->setCursor(Qt::PointingHandCursor);
    panEArveInfo->setStyleSheet(QStringLiteral("text-decoration: underline; color: palette(link);"));
    panEArveInfo->setTextFormat(Qt::RichText);
    panEArveInfo->hide();
    // QLabel emits linkActivated only for a click on an anchor in its rich text. The text shown
    // must therefore contain a link, or clicked never runs.
    zq::ui::connectGuarded(panEArveInfo.data(), &QLabel::linkActivated, this,
                           [clicked = std::move(clicked)] { clicked(); });
    // Position 0 places the panel above the filter. Without a box layout around the filter the
    // panel still exists as a child of the form, but no layout positions it.
    if (auto* outer = qobject_cast<QBoxLayout*>(
            panFilter->parentWidget() ? panFilter->parentWidget()->layout() : nullptr))
        outer->insertWidget(0, panEArveInfo);
}

std::optional<bool> TfmEDocImpListBaas::markNeed(zq::db::DataSet& list) {
    if (!list.isActive() || list.isEmpty())
        return std::nullopt;
    // The dialog first proposes the opposite of the current row.
    if (m_rowsChoice == 0) {
        m_rowsChoice = 1;
        m_needChoice = list.value(kAktiivne).toInt() != 0 ? 2 : 1;
    }
    zq::ui::TfmPvvSetVajaKont dialog(this, m_rowsChoice, m_needChoice);
    dialog.setWindowTitle(btMargiVajaTeha ? btMargiVajaTeha->toolTip() : QString());
    // The dialog's parts are found by object name, and one that is not found simply keeps its own
    // caption.
    if (auto* need = dialog.findChild<QGroupBox*>(QStringLiteral("rgrValik2")))
        need->setTitle(_("Märgi tegemise &vajadus"));
    if (auto* rows = dialog.findChild<QGroupBox*>(QStringLiteral("rgrValik1")))
        if (const QList<QRadioButton*> items = rows->findChildren<QRadioButton*>(); !items.isEmpty())
            items.first()->setText(_("Valitud kirje"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    zq::util::TMyHourGlass wait;
    const int mark = m_needChoice == 1 ? 1 : 0;
    bool changed = false;
    // A row that already has the wanted mark is neither edited nor posted, so changed stays false
    // when every visited row was right already. The caller can then tell "nothing to do" from a
    // cancelled dialog, which gives nullopt.
    auto markRow = [&] {
        if (list.value(kAktiivne).toInt() == mark)
            return;
        list.edit();
        list.setValue(kAktiivne, mark);
        list.post();
        changed = true;
    };
    // Only the answer 2 walks the whole list; any other marks the current row alone.
    if (m_rowsChoice == 2) {
        for (list.first(); !list.eof(); list.next())
            markRow();
    } else {
        markRow();
    }
    return changed;
}

} // namespace zq::edoc
