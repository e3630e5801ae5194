#pragma once

#include "ui/framework/fmmdilistbaas.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <optional>
#include <span>

class QCheckBox;
class QLabel;

namespace zq::db {
class DataSet;
}

namespace zq::edoc {

// One column of a received-documents list: the field, its caption, its
// width in characters (0: the grid's) and whether the grid shows it.
struct TEDocListColumn {
    const char* field;
    const char* caption;
    int width;
    bool visible;
};

// The list of received e-documents: the rows of an import table, each
// marked whether a document is still to be made of it ("TEE_DOK_KANNE").
// Its two filter boxes, the info panel over the list, the row buttons and
// the "Märgi..." command are the same in every such list.
class TfmEDocImpListBaas : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    using zq::ui::TfmMDIListBaas::TfmMDIListBaas;

    // The row's mark: a document is to be made of it.
    static const QString kAktiivne;
    // The filter key and the name of the box "Ainult tegemata".
    static const QString kTegemata;

protected:
    // The fields in the table's order, captioned and sized; fields the
    // dataset lacks are passed over.
    static void placeColumns(zq::db::DataSet& ds, std::span<const TEDocListColumn> columns);
    // "Ainult aktiivsed" and "Ainult tegemata", both checked, each handed to
    // put in that order.
    void addActiveBoxes(QWidget* parent, const std::function<void(QWidget*)>& put);
    // The link-like panel over the filter that shows the source document's
    // information (hidden until a row has some); clicked runs through the
    // exception guard.
    void makeInfoPanel(std::function<void()> clicked);
    // A button at the end of the button row, its click through the guard.
    template <class Slot>
    QPushButton* addRowButton(const char* name, const QString& caption, const QString& hint, Slot slot) {
        auto* b = new QPushButton(caption, panButtons);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        if (auto* row = qobject_cast<QBoxLayout*>(panButtons->layout()))
            row->addWidget(b);
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, slot);
        return b;
    }
    // "Märgi...": asks whether the current row or every listed one is to be
    // marked as needing a document or not (first proposing the opposite of
    // the current row) and posts the marks that change. Nothing when the
    // list is empty or the user cancels; else whether a mark changed.
    std::optional<bool> markNeed(zq::db::DataSet& list);

    QCheckBox *cbAinultAktiivsed = nullptr, *cbVajaKonteerida = nullptr;
    // Lent to a document window, it may go with that window.
    QPointer<QLabel> panEArveInfo;
    QPushButton* btMargiVajaTeha = nullptr;
    // The last answers of "Märgi...": 1 the row, 2 every row; 1 needed,
    // 2 not needed.
    int m_rowsChoice = 0, m_needChoice = 0;
};

} // namespace zq::edoc
