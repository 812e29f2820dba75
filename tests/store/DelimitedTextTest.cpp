#include "store/DelimitedText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace dialect = qv::dialect;
using qv::Dialect;

struct Named {
    const char* name;
    const Dialect& dialect;
};

const Named kExportCsv{"ExportCsv", dialect::ExportCsv};
const Named kListFile{"ListFile", dialect::ListFile};
const Named kGlobalMessage{"GlobalMessage", dialect::GlobalMessage};
const Named kCommentBox{"CommentBox", dialect::CommentBox};
const Named kTenantCode{"TenantCommentCode", dialect::TenantCommentCode};
const Named kTenantFragments{"TenantCommentFragments", dialect::TenantCommentFragments};
const Named kRentalName{"RentalCommentName", dialect::RentalCommentName};
const Named kRentalFragment{"RentalCommentFragment", dialect::RentalCommentFragment};

// Items written in a dialect: the line, and the items that line reads back as
// (the same, unless the dialect cannot hold them).
TEST(DelimitedText, EachDialectWritesItsLinesAndReadsThemBack) {
    struct Case {
        Named d;
        QStringList items;
        QString line;
        QStringList back;
    };
    const Case cases[] = {
        {kExportCsv, {"a", "b, c", ""}, R"("a","b, c","")", {"a", "b, c", ""}},
        {kExportCsv, {R"(say "hi")"}, R"("say ""hi""")", {R"(say "hi")"}},
        {kExportCsv, {" padded ", "x"}, R"(" padded ","x")", {" padded ", "x"}},
        {kExportCsv, {"two\nlines"}, "\"two\nlines\"", {"two\nlines"}},
        {kListFile, {"Smith, J", ""}, R"("Smith, J","")", {"Smith, J", ""}},
        {kListFile, {R"(a"b)", "c"}, R"("a"b","c")", {"a", "c"}},
        {kGlobalMessage,
         {"Pay by \"Friday\"\r\nThanks"},
         R"("Pay by 'Friday' Thanks")",
         {"Pay by 'Friday' Thanks"}},
        {kGlobalMessage, {"a\rb\nc"}, R"("a b c")", {"a b c"}},
        {kTenantCode, {"T1"}, "T1", {"T1"}},
        {kTenantCode, {"Smith, J"}, R"("Smith, J")", {"Smith, J"}},
        {kTenantCode, {R"(say "hi", ok)"}, R"(say "hi", ok)", {R"(say "hi", ok)"}},
        {kTenantCode, {R"("lead)"}, R"("lead)", {R"("lead)"}},
        {kTenantFragments, {"fine"}, "fine", {"fine"}},
        {kTenantFragments, {" padded"}, R"(" padded")", {" padded"}},
        {kTenantFragments, {"a, b"}, R"("a, b")", {"a, b"}},
        {kTenantFragments, {R"(x "y", z)"}, R"(x "y", z)", {R"(x "y")", "z"}},
        {kRentalName, {R"("Unit 1", East)"}, R"("Unit 1", East)", {R"("Unit 1", East)"}},
        {kRentalFragment, {"a, b"}, "a, b", {"a, b"}},
        {kRentalFragment, {" x "}, " x ", {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.d.name) + ": " + c.items.join(QLatin1Char('|')).toStdString());
        const QString line = qv::joinItems(c.d.dialect, c.items);
        EXPECT_EQ(line, c.line);
        const qv::DelimitedParse read = qv::splitItems(c.d.dialect, line);
        EXPECT_EQ(read.items, c.back);
        EXPECT_FALSE(read.fault.has_value());
    }
}

// Lines as this program or others wrote them, blanks, empty items, quotes
// left open and text after a closing quote.
TEST(DelimitedText, EachDialectReadsLinesOthersWrote) {
    struct Case {
        Named d;
        QString line;
        QStringList items;
        std::optional<QString> fault;
    };
    const Case cases[] = {
        {kExportCsv, R"(  a b  ,  "c"  ,)", {"a b", "c", ""}, {}},
        {kExportCsv, "a,,b", {"a", "", "b"}, {}},
        {kExportCsv, "", {""}, {}},
        {kExportCsv, R"("open, item)", {}, "item 1 has no closing quote"},
        {kExportCsv, R"(a,"b" x,c)", {"a"}, "item 2 has text after its closing quote"},
        {kListFile, R"("q" junk, z)", {"q", "z"}, {}},
        {kListFile, R"("unclosed, item)", {"unclosed, item"}, {}},
        {kListFile, ",", {"", ""}, {}},
        {kGlobalMessage, R"(  "Thanks, all"  )", {"Thanks, all"}, {}},
        {kCommentBox, R"(a,,"b, c" ,  d )", {"a", "", "b, c", "d"}, {}},
        {kTenantCode, R"(  "T,1"  )", {"T,1"}, {}},
        {kTenantCode, "T,1", {"T,1"}, {}},
        {kTenantCode, R"("a"b")", {R"("a"b")"}, {}},
        {kTenantCode, R"(")", {R"(")"}, {}},
        {kTenantFragments, R"(a, "b, c")", {"a", "b, c"}, {}},
        {kRentalName, R"( "Unit 1" )", {R"("Unit 1")"}, {}},
        {kRentalFragment, R"( "a, b" rest)", {"a, b"}, {}},
        {kRentalFragment, R"("open)", {"open"}, {}},
        {kRentalFragment, "", {""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.d.name) + ": " + c.line.toStdString());
        const qv::DelimitedParse read = qv::splitItems(c.d.dialect, c.line);
        EXPECT_EQ(read.items, c.items);
        EXPECT_EQ(read.fault, c.fault);
    }
}

// Where a record read a line at a time ends: only a line break inside a
// quoted item of a dialect that lets it run on carries the record on.
TEST(DelimitedText, ARecordEndsAtALineBreakOutsideQuotes) {
    struct Case {
        Named d;
        QStringList lines; // the lines read, the last one ending the record unless runsOn
        bool runsOn = false;
        int openItem = 0; // then the item whose quote is open and the line it opened on
        int openLine = 0;
    };
    const Case cases[] = {
        {kExportCsv, {"a,\"b\",c"}},     {kExportCsv, {"a,\"b", "c\",d"}},
        {kExportCsv, {"\"", "", "\""}},  {kExportCsv, {"a,\"say \"\"", "\"\"hi\""}},
        {kExportCsv, {"a,b\"c,d"}},      // a quote inside an unquoted item is text
        {kExportCsv, {"a,\"b\"x\"y,c"}}, // text after the closing quote, up to the separator
        {kExportCsv, {"  \"a", "b\""}},  {kExportCsv, {"a,\"b", "c\",\"d"}, true, 3, 1},
        {kExportCsv, {"\"\"\"\""}},      {kExportCsv, {"\"\"\""}, true, 1, 0},
        {kListFile, {"\"a", "b\""}},     {kTenantCode, {"\"a"}},
        {kRentalName, {"\"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.d.name) + ": " + c.lines.join(QLatin1Char('|')).toStdString());
        qv::RecordEnd end(c.d.dialect);
        for (qsizetype i = 0; i + 1 < c.lines.size(); ++i)
            EXPECT_FALSE(end.endsWith(c.lines.at(i))) << "line " << i;
        EXPECT_EQ(end.endsWith(c.lines.last()), !c.runsOn);
        if (c.runsOn) {
            EXPECT_EQ(end.openItem(), c.openItem);
            EXPECT_EQ(end.openLine(), c.openLine);
        }
    }
    qv::RecordEnd end(dialect::ExportCsv);
    ASSERT_FALSE(end.endsWith(u"a,\"b"));
    ASSERT_TRUE(end.endsWith(u"\""));
    EXPECT_FALSE(end.endsWith(u"c,d,\"e")) << "each record counts its items afresh";
    EXPECT_EQ(end.openItem(), 3);
    EXPECT_EQ(end.openLine(), 0);
}

} // namespace
