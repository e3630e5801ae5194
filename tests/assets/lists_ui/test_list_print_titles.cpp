// The column titles of a list's print: the captions a user knows the
// columns by, read from the language file the program loads beside itself,
// and wrapped between words when a column is too narrow for its caption.

#include "core/util/language.h"
#include "tests/assets/lists_ui/list_print_fixture.h"
#include "ui/report/page.h"
#include "ui/report/prepared.h"
#include "ui/report/textmeasure.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class ListPrintTitles : public AssetListPrintTest {
protected:
    void TearDown() override {
        AssetListPrintTest::TearDown();
        zq::util::TtlkLanguageDispatcher::Instance().SetLanguageFile(QString());
    }

    // The program's language module, reading the file beside a program
    // file in a folder of its own as the installed programs do.
    void loadProgramLanguage() {
        ASSERT_TRUE(folder.isValid());
        const QString lang = folder.filePath(QStringLiteral("lang"));
        ASSERT_TRUE(QDir().mkpath(lang));
        const QString file = QStringLiteral("/zt5_eesti.lng");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZQ_TEST_SOURCE_DIR "/ui/framework/lang") + file, lang + file));
        modules->makeLanguageModule(folder.filePath(QStringLiteral("kestra")), {QStringLiteral("kestra")});
        ASSERT_TRUE(zq::util::TtlkLanguageDispatcher::Instance().languageFile().endsWith(file));
    }

    // The asset list's first printed page in the preview; with captions
    // given, only their columns are left chosen in the setup dialog.
    zq::report::Page printFirstPage(const QStringList& chosen = {}) {
        zq::report::Page page;
        const auto choose = [&](zq::ui::TfmTxtPrintExportSetup& dlg) {
            auto* chooser = zq::test::child<QListWidget>(dlg, QStringLiteral("lbColumns"));
            for (int i = 0; i < chooser->count(); ++i) {
                QListWidgetItem* item = chooser->item(i);
                chooserCaptions << item->text();
                if (!chosen.isEmpty() && !chosen.contains(item->text()))
                    item->setCheckState(Qt::Unchecked);
            }
        };
        EXPECT_TRUE(previewList(choose, [&](zq::report::ReportPreview& preview) {
            page = *preview.pages().page(0);
            const zq::report::FontTable& table = preview.pages().fonts();
            for (int i = 0; i < table.size(); ++i)
                pageFonts.push_back(table.font(i));
        }));
        return page;
    }

    // A printed column title: its lines top to bottom, its column's width.
    struct Title {
        QStringList lines;
        double width = 0;
    };

    // The titles below the page header's rule, by their column, at the
    // titles' font (8 points); the measurer of the test reads that font.
    std::vector<Title> printedTitles(const zq::report::Page& page) {
        double rule = -1;
        for (const zq::report::PageItem& it : page.items)
            if (it.kind == zq::report::PageItem::Line) {
                rule = it.rect.top();
                break;
            }
        EXPECT_GE(rule, 0) << "the rule under the page header";
        std::map<int, std::vector<const zq::report::PageItem*>> columns;
        for (const zq::report::PageItem& it : page.items)
            if (it.kind == zq::report::PageItem::Text && it.rect.top() >= rule - 0.01 &&
                std::abs(pageFonts.at(it.font).pointSizeF() - 8) < 0.01)
                columns[qRound(it.rect.left() * 10)].push_back(&it);
        std::vector<Title> out;
        for (auto& [left, items] : columns) {
            std::sort(items.begin(), items.end(),
                      [](const auto* a, const auto* b) { return a->rect.top() < b->rect.top(); });
            Title t;
            t.width = items.front()->rect.width();
            for (const auto* it : items)
                t.lines << it->text;
            out.push_back(t);
        }
        if (!out.empty() && !pageFonts.empty()) {
            QFont f = pageFonts.front();
            for (const QFont& pf : pageFonts)
                if (std::abs(pf.pointSizeF() - 8) < 0.01)
                    f = pf;
            titleFont = fonts.add(f);
        }
        return out;
    }

    zq::report::TextMeasurer& measure() {
        if (!measurer)
            measurer = std::make_unique<zq::report::TextMeasurer>(fonts);
        return *measurer;
    }

    zq::report::FontTable fonts;
    std::unique_ptr<zq::report::TextMeasurer> measurer;
    int titleFont = 0;
    std::vector<QFont> pageFonts;
    QStringList chooserCaptions;
    QTemporaryDir folder;
};

// The titles read as the language file's captions, in the column chooser
// and on the printed page, never as the data module's keys ("PvID").
TEST_F(ListPrintTitles, TheColumnsAreTitledWithTheirCaptions) {
    open(0, 0);
    loadProgramLanguage();
    const zq::report::Page page = printFirstPage();
    ASSERT_FALSE(chooserCaptions.isEmpty());
    for (const char* caption : {"PV nr", "Põhivara nimi", "Soetusmaksumus"})
        EXPECT_TRUE(chooserCaptions.contains(QString::fromUtf8(caption))) << caption;
    for (const char* key : {"PvID", "PõhivaraNimi", "PV_ID", "PV_NIMI"})
        EXPECT_FALSE(chooserCaptions.contains(QString::fromUtf8(key))) << key;

    const std::vector<Title> titles = printedTitles(page);
    QStringList read;
    for (const Title& t : titles)
        read << QString(t.lines.join(QString())).remove(u' ');
    for (const char* caption : {"PV nr", "Põhivara nimi", "Soetusmaksumus"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(caption).remove(u' '))) << caption << "\n"
                                                                            << read.join(u'|').toStdString();
    for (const char* key : {"PvID", "PõhivaraNimi", "PV_ID", "PV_NIMI"})
        EXPECT_FALSE(read.contains(QString::fromUtf8(key))) << key;
}

// A title breaks inside a word only where that word is wider than its
// column: every other line ends where the caption has a space.
TEST_F(ListPrintTitles, ATitleBreaksWithinAWordOnlyWhereTheWordIsWiderThanItsColumn) {
    open(0, 0);
    loadProgramLanguage();
    const zq::report::Page page = printFirstPage();
    const std::vector<Title> titles = printedTitles(page);
    ASSERT_FALSE(titles.empty());
    int wrapped = 0;
    for (const Title& t : titles) {
        if (t.lines.size() > 1)
            ++wrapped;
        // The caption the lines come from, as the chooser lists it.
        const QString joined = t.lines.join(QString()).remove(u' ');
        QString caption;
        for (const QString& c : chooserCaptions)
            if (QString(c).remove(u' ') == joined)
                caption = c;
        ASSERT_FALSE(caption.isEmpty()) << t.lines.join(u'/').toStdString();
        qsizetype at = 0;
        for (qsizetype i = 0; i + 1 < t.lines.size(); ++i) {
            while (at < caption.size() && caption[at] == u' ')
                ++at;
            ASSERT_TRUE(caption.mid(at).startsWith(t.lines[i])) << caption.toStdString();
            at += t.lines[i].size();
            if (at < caption.size() && caption[at] == u' ')
                continue;
            // A break inside a word: the word is wider than the column.
            const qsizetype start = caption.lastIndexOf(u' ', at - 1) + 1;
            qsizetype end = caption.indexOf(u' ', at);
            if (end < 0)
                end = caption.size();
            const QString word = caption.mid(start, end - start);
            EXPECT_GT(measure().textWidth(titleFont, word), t.width)
                << "\"" << t.lines.join(u'/').toStdString() << "\" breaks \"" << word.toStdString()
                << "\", which its column holds";
        }
    }
    EXPECT_GT(wrapped, 0) << "the asset list's titles are wider than its columns";
}

// With the columns a user chose, every title's words fit their columns: the
// titles wrap between the words, the amounts' single words stay whole and
// the text columns, whose values wrap, give them the room.
TEST_F(ListPrintTitles, TheChosenColumnsTitlesWrapOnlyBetweenTheirWords) {
    open(0, 0);
    loadProgramLanguage();
    const QStringList chosen{QStringLiteral("PV nr"),         QStringLiteral("Põhivara nimi"),
                             QStringLiteral("PV grupi kood"), QStringLiteral("Põhivara grupp nimi"),
                             QStringLiteral("Arvel alates"),  QStringLiteral("Arvel kuni"),
                             QStringLiteral("Ressursi ühik"), QStringLiteral("Soetusmaksumus"),
                             QStringLiteral("Jääkväärtus"),   QStringLiteral("Turuväärtus"),
                             QStringLiteral("Valuuta"),       QStringLiteral("Väline vara")};
    const std::vector<Title> titles = printedTitles(printFirstPage(chosen));
    QStringList read;
    for (const Title& t : titles) {
        read << t.lines.join(u' ');
        for (const QString& line : t.lines)
            EXPECT_LE(measure().textWidth(titleFont, line), t.width + 0.01) << line.toStdString();
    }
    EXPECT_EQ(read, chosen) << read.join(u'|').toStdString();
    // A title of two words in a narrow column: one word a line.
    const auto arvel = std::find_if(titles.begin(), titles.end(), [](const Title& t) {
        return t.lines.join(u' ') == QStringLiteral("Arvel alates");
    });
    ASSERT_NE(arvel, titles.end());
    EXPECT_EQ(arvel->lines, (QStringList{QStringLiteral("Arvel"), QStringLiteral("alates")}));
}

} // namespace
} // namespace zq::test
