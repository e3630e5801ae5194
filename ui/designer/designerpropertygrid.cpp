/*
 * Shows an object's properties as name and value rows, reaching the object only through the Reader
 * and Writer given to showObject. An edited cell is converted by propertyValueFromText, announced
 * with aboutToChange and handed to the Writer. Afterwards the values are read back, so the grid
 * shows what the object holds and not what was typed. m_filling separates the grid's own cell
 * changes from the user's.
 */
#include "ui/designer/designerpropertygrid.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QImage>

namespace zq::designer {

// Gives the display form by the value's type. Doubles keep at most 10 significant digits without
// trailing zeros, so 12.50 shows as "12.5". A picture shows only a marker, or nothing when it is
// null.
QString propertyText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 10);
    case QMetaType::QColor:
        return value.value<QColor>().name();
    case QMetaType::QFont:
        return value.value<QFont>().toString();
    case QMetaType::QImage:
        return value.value<QImage>().isNull() ? QString() : QStringLiteral("(pilt)");
    default:
        return value.toString();
    }
}

// The property's current value decides how the text is read. Text that does not parse comes back
// as a plain string instead of raising an error, which leaves the decision to the Writer.
QVariant propertyValueFromText(const QVariant& current, const QString& text) {
    const QString t = text.trimmed();
    switch (current.typeId()) {
    case QMetaType::Bool:
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") ||
            t.compare(QLatin1String("jah"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0") ||
            t.compare(QLatin1String("ei"), Qt::CaseInsensitive) == 0)
            return false;
        return t;
    case QMetaType::Double:
    case QMetaType::Int: {
        bool ok = false;
        const double d = QString(t).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            return t;
        // An Int property gets an int only for a whole number: "12,0" gives 12, while "12,5" stays
        // the double 12.5 for the Writer to judge.
        return current.typeId() == QMetaType::Int && d == int(d) ? QVariant(int(d)) : QVariant(d);
    }
    case QMetaType::QFont: {
        QFont f;
        return f.fromString(t) ? QVariant(f) : QVariant(t);
    }
    default:
        return t;
    }
}

TDesignerPropertyGrid::TDesignerPropertyGrid(QWidget* parent)
    : QTableWidget(0, 2, parent) {
    setObjectName(QStringLiteral("grOmadused"));
    setHorizontalHeaderLabels({QStringLiteral("Omadus"), QStringLiteral("Väärtus")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // cellChanged also fires when the code sets items or texts, so the filling methods raise
    // m_filling to keep cellEdited from writing those values back.
    zq::ui::connectGuarded(this, &QTableWidget::cellChanged, this, &TDesignerPropertyGrid::cellEdited);
}

void TDesignerPropertyGrid::showObject(const QString& title, const QStringList& names, Reader read,
                                       Writer write) {
    m_title = title;
    m_read = std::move(read);
    m_write = std::move(write);
    m_filling = true;
    setRowCount(int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        auto* name = new QTableWidgetItem(names[i]);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(i, 0, name);
        const QVariant v = m_read(names[i]);
        auto* value = new QTableWidgetItem(propertyText(v));
        // Pictures and other binary values are set by their own tools.
        if (v.typeId() == QMetaType::QImage || v.typeId() == QMetaType::QByteArray)
            value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(i, 1, value);
    }
    m_filling = false;
}

void TDesignerPropertyGrid::refreshValues() {
    // Before the first showObject there is no Reader to ask.
    if (!m_read)
        return;
    m_filling = true;
    for (int i = 0; i < rowCount(); ++i)
        item(i, 1)->setText(propertyText(m_read(item(i, 0)->text())));
    m_filling = false;
}

int TDesignerPropertyGrid::rowOf(const QString& name) const {
    for (int i = 0; i < rowCount(); ++i)
        if (item(i, 0) && item(i, 0)->text().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TDesignerPropertyGrid::cellEdited(int row, int column) {
    if (m_filling || column != 1 || !m_write)
        return;
    // Both texts are copied out first, since refreshValues overwrites the cell and the message
    // below still quotes what was typed.
    const QString name = item(row, 0)->text();
    const QString text = item(row, 1)->text();
    const QVariant value = propertyValueFromText(m_read(name), text);
    // Emitted before the write so that a listener can still capture the old state. It is sent even
    // when the value is then refused; propertyChanged follows only a value that was taken.
    Q_EMIT aboutToChange();
    bool taken = false;
    try {
        taken = m_write(name, value);
    } catch (...) {
        refreshValues();
        throw;
    }
    if (!taken) {
        refreshValues();
        throw zq::util::EZQError(
            zq::util::_("Väärtus \"%1\" ei sobi omadusele %2 (%3).").arg(text, name, m_title));
    }
    // All rows are read again, because the object may store the value in another form and one
    // property may affect others.
    refreshValues();
    Q_EMIT propertyChanged(name);
}

} // namespace zq::designer
