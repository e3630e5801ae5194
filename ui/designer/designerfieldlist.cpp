/*
 * Fills a two-level tree with datasets at the top and their fields below, and offers a field to
 * the rest of the designer in two ways. A double-click emits fieldChosen with both names, and a
 * drag carries them as one text under fieldMimeType. Both tell a field from a dataset by its
 * having a parent item.
 */
#include "ui/designer/designerfieldlist.h"

#include "ui/designer/designsurface.h"
#include "ui/framework/slot_guard.h"

#include <QMimeData>

namespace zq::designer {

TDesignerFieldList::TDesignerFieldList(QWidget* parent)
    : QTreeWidget(parent) {
    setObjectName(QStringLiteral("tvAndmevaljad"));
    setHeaderLabel(QStringLiteral("Andmeväljad"));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSortingEnabled(false);
    zq::ui::connectGuarded(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->parent())
            Q_EMIT fieldChosen(item->parent()->text(0), item->text(0));
    });
}

void TDesignerFieldList::setDataSets(const std::vector<DesignerDataSet>& sets) {
    clear();
    for (const DesignerDataSet& set : sets) {
        auto* top = new QTreeWidgetItem(this, QStringList{set.name});
        // Without the selectable and drag flags a dataset row can be expanded but never picked or
        // dragged.
        top->setFlags(Qt::ItemIsEnabled);
        for (const QString& f : set.fields) {
            auto* item = new QTreeWidgetItem(top, QStringList{f});
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
        top->setExpanded(true);
    }
}

// Both names match without regard to case, so "KLIENT" finds "Klient". If a matching dataset lacks
// the field, the search goes on to later datasets of the same name.
QTreeWidgetItem* TDesignerFieldList::fieldItem(const QString& dataSet, const QString& field) const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        if (top->text(0).compare(dataSet, Qt::CaseInsensitive) != 0)
            continue;
        for (int j = 0; j < top->childCount(); ++j)
            if (top->child(j)->text(0).compare(field, Qt::CaseInsensitive) == 0)
                return top->child(j);
    }
    return nullptr;
}

QStringList TDesignerFieldList::mimeTypes() const {
    return {fieldMimeType()};
}

// Packs the first item only, as UTF-8 text: field "Nimi" under "Klient" becomes "Klient.Nimi". For
// an empty list or a dataset row it returns null, and Qt starts no drag. The caller owns the
// returned object.
QMimeData* TDesignerFieldList::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.isEmpty() || !items.front()->parent())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(fieldMimeType(),
                  (items.front()->parent()->text(0) + u'.' + items.front()->text(0)).toUtf8());
    return mime;
}

} // namespace zq::designer
