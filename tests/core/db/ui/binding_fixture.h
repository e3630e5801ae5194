#pragma once

#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/memdataset.h"
#include "core/util/scripted_user_dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace zq::test {

// A shown, active window for the widgets under test, a memory dataset of two
// partners on a data source, and scripted dialogs that record every message.
class BindingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using zq::db::FieldType;
        ds.addField(QStringLiteral("ID"), FieldType::Integer);
        ds.addField(QStringLiteral("NIMI"), FieldType::VarChar, 10);
        auto& summa = ds.addField(QStringLiteral("SUMMA"), FieldType::Numeric);
        summa.setScale(2);
        summa.setDisplayFormat(QStringLiteral("#,##0.00"));
        ds.addField(QStringLiteral("KUUP"), FieldType::Date).setDisplayFormat(QStringLiteral("dd.mm.yyyy"));
        ds.addField(QStringLiteral("AKTIIVNE"), FieldType::SmallInt);
        ds.addField(QStringLiteral("KAS_RESIDENT"), FieldType::Boolean);
        ds.addField(QStringLiteral("KASUTA_PALK"), FieldType::VarChar, 1);
        ds.addField(QStringLiteral("LIIK"), FieldType::VarChar, 20);
        ds.addField(QStringLiteral("SEOS"), FieldType::SmallInt);
        ds.addField(QStringLiteral("MARKUS"), FieldType::TextBlob);
        ds.addField(QStringLiteral("VAL_KOOD"), FieldType::VarChar, 3);
        ds.open();
        addRow({1, QStringLiteral("Alfa"), zq::Decimal(123450, 2).toVariant(), QDate(2024, 1, 5), 1, true,
                QStringLiteral("2"), QStringLiteral("Muu"), 0, QStringLiteral("rida1"),
                QStringLiteral("EUR")});
        addRow({2, QStringLiteral("Beeta"), zq::Decimal(2000, 2).toVariant(), QDate(2023, 12, 31), 0, false,
                QStringLiteral("0"), QStringLiteral("Töötaja"), 1, QStringLiteral("rida2"),
                QStringLiteral("EEK")});
        ds.first();

        layout = new QVBoxLayout(&window);
        other = add(new QLineEdit);
        other->setObjectName(QStringLiteral("other"));
    }

    // Appends and posts one row, values in field order.
    void addRow(const QVariantList& values) {
        ds.append();
        for (int i = 0; i < values.size(); ++i)
            ds.field(i)->setValue(values[i]);
        ds.post();
    }

    template <class W> W* add(W* widget) {
        layout->addWidget(widget);
        return widget;
    }

    // Shows the window and makes it active, so that focus changes are real.
    void show() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Gives a widget the focus as a click or Tab would.
    static void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Replaces the whole text of the focused line edit by typing.
    static void retype(QWidget* w, const QString& text) {
        focus(w);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
    }

    QString nimi() const { return ds.value(QStringLiteral("NIMI")).toString(); }

    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    zq::db::MemDataSet ds;
    zq::db::DataSource source{&ds};
    QWidget window;
    QVBoxLayout* layout = nullptr;
    QLineEdit* other = nullptr; // somewhere else to move the focus to
};

} // namespace zq::test
