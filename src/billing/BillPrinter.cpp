/*
 * Lays out one rental bill on a Page and ends it as one document. BillComposer holds the page, the
 * bill and the settings, and keeps its own running vertical position y_ apart from the page's
 * current Y. compose prints the heading block first, then the mailing block, then printCharges,
 * which carries on through the totals, summary, messages and remittance slips.
 * readBillPrintSettings gathers the landlord record, headings, slip count and logo path for the
 * second printBill, which hands them to the first. Only a failure to read settings or to end the
 * document is logged, reported with billNotPrintedMessage and returned.
 */
#include "billing/BillPrinter.h"

#include "store/Letterhead.h"

#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

namespace {

// Tab columns are rounded with halves to the even number, so columns land where
// the bill layout's printed forms expect them.
int roundHalfEven(double v) {
    const double floor = std::floor(v);
    const double diff = v - floor;
    // Only an exact half looks at parity: 2.5 gives 2 (floor 2 is even), 3.5 gives 4 (floor 3 is
    // odd), and 2.7 gives 3.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0))
        return static_cast<int>(floor) + 1;
    return static_cast<int>(floor);
}

// A text ending in column n.
Tab endingAt(int n, const QString& text) {
    // The text starts at column n+1-length, so its last character lands in column n: "Date" ending
    // at 68 starts at Tab(65). Texts longer than n start at column 1.
    return Tab(std::max(1, n + 1 - static_cast<int>(text.size())));
}

// A text centred on column c.
Tab centredOn(int c, const QString& text) {
    // Starts half the text's length left of c: 7 characters on column 39 give 35.5, which rounds
    // to 36. The result is never below column 1.
    return Tab(std::max(1, roundHalfEven(c - text.size() / 2.0)));
}

// Decides whether an amount is printed at all, by testing its leading number against zero.
bool readsNonZero(const QString& text) {
    return leadingNumber(text) != 0;
}

// The fifth PageFont field is false for every font built here.
PageFont fontOf(const QString& name, double size, bool bold = false, bool italic = false) {
    return PageFont{name, size, bold, italic, false};
}

const QString kArial = QStringLiteral("Arial");
const QString kCourier = QStringLiteral("Courier New");

enum class Align { Left, Centre, Right };

// Draws one bill through a single compose call. It holds references to its arguments, so it must
// not outlive them.
class BillComposer {
public:
    BillComposer(Page& page, const Bill& bill, const BillPrintSettings& settings, Dialogs& dialogs,
                 const ActivityLog& log)
        : page_(page), bill_(bill), s_(settings), company_(settings.landlord), dialogs_(dialogs), log_(log),
          symbol_(settings.landlord.MoneySymbol.trimmed()) {}

    // Picks one of three heading layouts from the landlord's logo, envelope and heading-side
    // flags. Each layout leaves y_ at the bottom of the heading before the mailing block reads it.
    void compose() {
        // Every bill starts from the same font, whatever the page printed last.
        page_.setFont(fontOf(kArial, 10));
        const bool logo = company_.ShowLogo != 0;
        const bool envelope = company_.DoubleWindowEnvelope != 0;
        const bool left = company_.HeadingLeft != 0;
        if (logo && envelope) {
            printLogo();
            // The page's Y and y_ move by different amounts here: text continues 1600 lower, while
            // the window box is placed from y_.
            page_.setCurrentY(page_.currentY() + 1600);
            y_ += 800;
            printReturnAddress();
            y_ += 300;
            printHeading(Align::Right);
        } else if (logo) {
            printLogo();
            y_ += 1000;
            printHeading(left ? Align::Left : Align::Centre);
        } else {
            y_ = 0;
            // Without a logo, a double-window envelope forces a centred heading even when
            // HeadingLeft is set.
            printHeading(left && !envelope ? Align::Left : Align::Centre);
        }
        printMailingBlock();
        y_ += 200;
        // The rule's right end is capped at the printable width.
        page_.line(800, y_, x(11000), y_);
        y_ += 250;
        // From here on the page's Y is brought back to the layout position.
        page_.setCurrentY(y_);
        printCharges();
    }

private:
    const QString& heading(Heading h) const { return s_.headings[h]; }

    // Some positions of the bill layout reach past the printable width of A4;
    // they stop at its edge.
    double x(double twips) const { return std::min(twips, page_.scaleWidth()); }

    void use(const QString& name, double size, bool bold = false, bool italic = false) {
        page_.setFont(fontOf(name, size, bold, italic));
    }

    // Callers pass false where the next items belong on the same printed line.
    void print(const std::vector<PrintItem>& items, bool endLine = true) { page_.print(items, endLine); }

    // A missing file only raises a dialog. Any other error is also logged, and its text is added
    // to the dialog. The answer to the dialog is not used, and the bill goes on printing.
    void reportLogo(const Error& error) {
        if (error.number == err::FileNotFound) {
            dialogs_.ask(Buttons::OkCancelStop, BillPrintTexts::LogoNotFound);
            return;
        }
        log_.error(BillPrintTexts::PrintLabel, error);
        dialogs_.ask(Buttons::OkCancelStop, BillPrintTexts::LogoUnreadable + error.text());
    }

    // Loads the logo once, however many positions are set, so at most one message per bill comes
    // from the load. Drawing stops at the first failed paint. The newLine and the y_ update happen
    // even when no position is set.
    void printLogo() {
        std::vector<Align> places;
        if (company_.LogoLeft != 0)
            places.push_back(Align::Left);
        if (company_.LogoCentre != 0)
            places.push_back(Align::Centre);
        if (company_.LogoRight != 0)
            places.push_back(Align::Right);
        if (!places.empty()) {
            // One load tells whether the logo can be drawn: one message per bill at most.
            const Result<Picture> picture = loadPicture(s_.logoPath);
            if (!picture) {
                reportLogo(picture.error());
            } else {
                const double width = picture->size.width();
                const double sw = page_.scaleWidth();
                for (Align place : places) {
                    // With a scale width of 11000 and a logo 2000 wide, the centre copy starts at
                    // 4500 and the right copy at 8600; the left copy is always at 1000.
                    const double at = place == Align::Left     ? 1000
                                      : place == Align::Centre ? (sw - width) / 2
                                                               : sw - width - 400;
                    if (Status drawn = page_.paintPicture(s_.logoPath, at, 500); !drawn) {
                        reportLogo(drawn.error());
                        break;
                    }
                }
            }
        }
        page_.newLine();
        y_ = page_.currentY();
    }

    // Margins are 1000 on both sides: in a width of 11000, text 3000 wide starts at 4000 when
    // centred or 7000 when right-aligned. A start below 0 is clamped to 0.
    void printAligned(const QString& text, Align align) {
        const double sw = page_.scaleWidth();
        const double width = page_.textWidth(text);
        const double at = align == Align::Left     ? 1000
                          : align == Align::Centre ? (sw - width) / 2
                                                   : sw - width - 1000;
        page_.setCurrentX(std::max(0.0, at));
        print({text});
    }

    // Starts at y_ with two blank lines. Each heading line gets its own font, then a 200 gap comes
    // before the bill title in the title font. y_ ends at the page's position.
    void printHeading(Align align) {
        page_.setCurrentY(y_);
        page_.newLine();
        page_.newLine();
        for (const HeadingLine& line : companyHeadingLines(company_)) {
            page_.setFont(line.font);
            printAligned(line.text, align);
        }
        page_.setCurrentY(page_.currentY() + 200);
        page_.setFont(titleFont(company_));
        printAligned(company_.BillTitle.trimmed(), align);
        y_ = page_.currentY();
    }

    void printReturnAddress() {
        use(kArial, 8);
        print({Tab(15), company_.Name.trimmed()});
        print({Tab(15), company_.Address.trimmed()});
        // The box is placed from y_, which this method does not change, not from where the text
        // was printed.
        page_.frameBox(800, y_ + 700, 4500, y_ + 1500);
    }

    // Short ticks at both paper edges at height at; the right tick is clipped to the printable
    // width.
    void foldMarks(double at) {
        page_.line(10, at, 300, at);
        page_.line(x(11000), at, x(11300), at);
    }

    // One line of the mailing block: the tenant's line on the left, a detail
    // of the bill on the right.
    void mailingLine(const QString& tenantLine, const std::vector<PrintItem>& detail) {
        // The tenant line is left open so the Courier detail follows it on the same line.
        use(kArial, 10, true);
        print({Tab(20), tenantLine}, false);
        use(kCourier, 10);
        print(detail);
    }

    std::vector<PrintItem> detail(Heading h, const QString& value) const {
        const QString& text = heading(h);
        // The heading ends in column 68, and its value follows after three blanks.
        return {endingAt(68, text), text, QStringLiteral("   "), value};
    }

    void printMailingBlock() {
        page_.setCurrentY(y_);
        use(kCourier, 10);
        const QString& date = heading(Heading::Date);
        // A bill date that is not valid prints as blank.
        const QString billDate = bill_.billDate.isValid() ? shortDate(bill_.billDate) : QString();
        print({endingAt(68, date), date, QStringLiteral("    "), billDate}, false);

        const QString tenant = bill_.tenantName.trimmed();
        // With an empty tenant name the block stops after the date: no address lines, box or fold
        // marks, and y_ is not advanced.
        if (tenant.isEmpty())
            return;
        mailingLine(tenant, detail(Heading::RentalPeriod, bill_.billingPeriod));
        mailingLine(bill_.tenantAddress1.trimmed(),
                    detail(Heading::Code, bill_.propertyCode.trimmed().left(25)));
        mailingLine(bill_.tenantAddress2.trimmed(),
                    detail(Heading::Property, bill_.propertyName.trimmed().left(25)));
        mailingLine(bill_.tenantSuburb.trimmed(), {Tab(72), bill_.propertyAddress1.trimmed()});

        page_.frameBox(1500, y_ + 150, 5800, y_ + 1400);
        const double v = y_ + 1400;
        // The upper fold mark only fits when the box ends below 5000. With y_ 4000, v is 5400 and
        // marks go at 1400 and 6400; with y_ 3000, only the mark at 5400 is drawn.
        if (v > 5000)
            foldMarks(v - 4000);
        foldMarks(v + 1000);
        y_ += 1400;
    }

    // Horizontal lines from `left` to `right` at each of `rows`, then vertical
    // lines from the first row to the last at each of `columns`.
    void grid(double left, double right, std::initializer_list<double> rows,
              std::initializer_list<double> columns) {
        // rows must not be empty, because its first and last values bound the vertical lines.
        for (double at : rows)
            page_.line(left, at, right, at);
        const double top = *rows.begin();
        const double bottom = *(rows.end() - 1);
        for (double at : columns)
            page_.line(at, top, at, bottom);
    }

    // A figure with the money symbol before it: S at `symbolColumn`, the figure
    // ending in `lastColumn`.
    std::vector<PrintItem> money(int symbolColumn, int lastColumn, const QString& figure) const {
        // For money(66, 76, "12.50") the symbol sits at Tab(66) and the figure starts at Tab(72),
        // ending in column 76.
        return {Tab(symbolColumn), symbol_, endingAt(lastColumn, figure), figure};
    }

    void summaryLine(const QString& label, const QString& figure) {
        // The label ends in column 61, ahead of the symbol at 66.
        std::vector<PrintItem> items{endingAt(61, label), label};
        for (const PrintItem& item : money(66, 76, figure))
            items.push_back(item);
        print(items);
    }

    void printCharges() {
        const double y0 = y_;
        use(kCourier, 10);
        const QString& prevBal = heading(Heading::PrevBalance);
        const QString& sincePaid = heading(Heading::SincePaid);
        const QString& outstandingHeading = heading(Heading::Outstanding);
        print({centredOn(39, prevBal), prevBal, centredOn(60, sincePaid), sincePaid,
               centredOn(79, outstandingHeading), outstandingHeading});
        // The outstanding figure is worked out here rather than read from the bill: a previous
        // balance of 500 and 200 paid since give moneyText(300).
        const QString outstanding =
            moneyText(leadingNumber(bill_.previousBalance) - leadingNumber(bill_.sincePaid));
        std::vector<PrintItem> balances = money(32, 42, bill_.previousBalance);
        // The three balance figures share one line: columns 32–42, 52–62 and 72–82, under the
        // three centred headings above.
        for (const auto& part : {money(52, 62, bill_.sincePaid), money(72, 82, outstanding)})
            balances.insert(balances.end(), part.begin(), part.end());
        print(balances);

        // The balance box is placed from y0, not from where the text ended. It is 600 high and
        // divided at 5850 and 8300.
        y_ = y0 + 100;
        grid(3050, 10400, {y_, y_ + 600}, {3050, 5850, 8300, 10400});
        y_ += 600;
        page_.setCurrentY(y_);

        use(kCourier, 10, true);
        const QString& description = heading(Heading::Description);
        const QString& net = heading(Heading::Net);
        const QString& taxName = heading(Heading::TaxName);
        print({centredOn(32, description), description, centredOn(60, net), net, centredOn(79, taxName),
               taxName});
        page_.newLine();

        use(kCourier, 10);
        // Each description ends in column 46, the amount follows only when non-zero, and a
        // non-zero tax ends the line. A line with zero tax is ended only when it is the last,
        // through newLine.
        for (std::size_t i = 0; i < bill_.lines.size(); ++i) {
            const BillLine& line = bill_.lines[i];
            const QString text = line.description.trimmed();
            print({endingAt(46, text), text}, false);
            if (readsNonZero(line.amount))
                print(money(55, 65, line.amount), false);
            const bool taxShown = readsNonZero(line.tax);
            if (taxShown)
                print(money(75, 84, line.tax));
            else if (i + 1 == bill_.lines.size())
                page_.newLine();
        }

        page_.newLine();
        // The tax total is shown whenever it reads non-zero, so the printed
        // figures always add up to the amount due.
        const bool taxTotalShown = readsNonZero(bill_.taxTotal);
        // The dotted rules sit under the amount column, and under the tax column only when a tax
        // total is printed.
        print({Tab(55), QStringLiteral(".........")}, false);
        if (taxTotalShown)
            print({Tab(75), QStringLiteral("........")});
        const QString& amountDue = heading(Heading::AmountDue);
        std::vector<PrintItem> totals{centredOn(41, amountDue), amountDue};
        for (const PrintItem& item : money(55, 65, bill_.grossTotal))
            totals.push_back(item);
        if (taxTotalShown)
            for (const PrintItem& item : money(75, 84, bill_.taxTotal))
                totals.push_back(item);
        print(totals);

        y_ += 130;
        // The totals box starts 130 below the tracked y_, not the page's Y. Its header row is 400
        // high and it reaches 2800 down.
        grid(950, 10400, {y_, y_ + 400, y_ + 2800}, {950, 5850, 8300, 10400});

        use(kCourier, 12);
        // The summary starts 100 above the box's bottom, with two blank lines below that.
        page_.setCurrentY(y_ + 2700);
        page_.newLine();
        page_.newLine();
        summaryLine(outstandingHeading, outstanding);
        summaryLine(net, bill_.appliedCharges);
        // A zero applied tax prints a blank line instead, so the rows below keep their height.
        if (readsNonZero(bill_.appliedTax))
            summaryLine(taxName, bill_.appliedTax);
        else
            page_.newLine();

        use(kCourier, 14, true);
        page_.newLine();
        std::vector<PrintItem> due{centredOn(46, amountDue), amountDue};
        for (const PrintItem& item : money(53, 65, bill_.amountDue))
            due.push_back(item);
        print(due);

        // The footer texts follow the company name's italic setting.
        const bool italic = LandlordRecord::italic(company_.NameItalic);
        use(kArial, 7, false, italic);
        page_.newLine();
        print({Tab(165), QStringLiteral("E.&.O.E.")});

        use(kArial, 10, false, italic);
        const QString& dueBy = heading(Heading::PaymentDueBy);
        // The due-by date follows its heading directly, with no gap.
        print({endingAt(94, dueBy), dueBy, bill_.dueBy});
        page_.newLine();
        print({Tab(15), bill_.propertyMessage.trimmed()});
        page_.newLine();
        print({Tab(15), bill_.globalMessage.trimmed()});

        y_ += 500;
        // Two rows and two columns make one closed box, capped at the printable width.
        grid(6550, x(11000), {y_ + 3800, y_ + 4250}, {6550, x(11000)});

        for (int i = 0; i < 5; ++i)
            page_.newLine();
        // Five blank lines come before the slips. A slip count of 0 prints none.
        for (int i = 0; i < s_.remittanceSlips; ++i)
            printRemittance();
    }

    // Each slip has a dotted cut line, a heading, the company and the tenant side by side, and a
    // blank for the enclosed sum. The tenant's suburb finishes the enclosed line.
    void printRemittance() {
        use(kArial, 10);
        page_.newLine();
        page_.newLine();
        print({Tab(15), QStringLiteral(" ") + QString(168, QLatin1Char('.'))});

        use(kArial, 14, true);
        print({Tab(40), heading(Heading::RemittanceSlip)});
        page_.newLine();

        use(kArial, 10);
        const QString& to = heading(Heading::SlipTo);
        const QString& from = heading(Heading::SlipFrom);
        print({endingAt(11, to), to, QStringLiteral("     "), company_.Name.trimmed(), endingAt(78, from),
               from, QStringLiteral("      "), bill_.tenantName.trimmed()});
        print({Tab(17), company_.Address.trimmed(), Tab(85), bill_.tenantAddress1.trimmed()});
        print({Tab(85), bill_.tenantAddress2.trimmed()});

        use(kArial, 12, true);
        const QString& enclosed = heading(Heading::SlipEnclosed);
        print({endingAt(27, enclosed), enclosed, QStringLiteral("    "), symbol_,
               QString(20, QLatin1Char('.'))},
              false);
        use(kArial, 10);
        print({Tab(85), bill_.tenantSuburb.trimmed()});
    }

    Page& page_;
    const Bill& bill_;
    const BillPrintSettings& s_;
    const LandlordRecord& company_;
    Dialogs& dialogs_;
    const ActivityLog& log_;
    // Trimmed once and reused wherever money is printed.
    const QString symbol_;
    double y_ = 0; // the running position of the layout, apart from the page's
};

// The error is both logged and reported, then handed back so the caller sees the same failure.
Status reportFailure(const Bill& bill, const Error& error, Dialogs& dialogs, const ActivityLog& log) {
    log.error(BillPrintTexts::PrintLabel, error);
    dialogs.ask(Buttons::OkCancelStop, billNotPrintedMessage(bill, error));
    return error;
}

} // namespace

QString logoFilePath(const LandlordRecord& landlord, const QString& programFolder) {
    const QString file = landlord.LogoFile.trimmed();
    if (file.isEmpty())
        return {};
    const QString folder = landlord.LogoFolder.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(folder))
        return findCaseInsensitive(QDir::cleanPath(folder), file);
    const QString drive = landlord.LogoDrive.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString base = QDir::isAbsolutePath(drive) ? QDir::cleanPath(drive) : programFolder;
    return resolveCaseInsensitive(base, folder.isEmpty() ? file : folder + QLatin1Char('/') + file);
}

int remittanceSlipCount(const QStringList& settingsLines) {
    const QStringList values =
        SettingsFile::allValues(settingsLines, QStringLiteral("PrintRemittanceSlipsOnBills="));
    // The comparison is exact after trimming, so "Yes" adds nothing.
    return static_cast<int>(std::count_if(values.begin(), values.end(), [](const QString& value) {
        return value.trimmed() == QLatin1String("yes");
    }));
}

// Record 1 of the landlord file is required. A missing headings file keeps the defaults. Lines
// that are read set the slip count, which may be 0, and a missing file sets 0, so the default of 1
// never survives. The logo path is worked out last because it needs the landlord record.
Result<BillPrintSettings> readBillPrintSettings(const Company& company) {
    BillPrintSettings settings;
    auto landlord = RecordStore<LandlordRecord>(company.file(files::Landlord)).read(1);
    if (!landlord)
        return landlord.error();
    settings.landlord = *landlord;

    auto headings = BillHeadingsFile(company.programFolder).FillDefaultBillHeadings();
    if (headings)
        settings.headings = *headings;
    else if (headings.error().number != err::FileNotFound)
        return headings.error();

    auto lines = SettingsFile(company.programFolder).lines();
    if (lines)
        settings.remittanceSlips = remittanceSlipCount(*lines);
    else if (lines.error().number == err::FileNotFound)
        settings.remittanceSlips = 0;
    else
        return lines.error();

    settings.logoPath = logoFilePath(settings.landlord, company.programFolder);
    return settings;
}

QString billNotPrintedMessage(const Bill& bill, const Error& error) {
    QString which = bill.propertyCode.trimmed();
    // A blank code falls back to the property name; if both are blank, the message names nothing.
    if (which.isEmpty())
        which = bill.propertyName.trimmed();
    return QStringLiteral("The bill for %1 could not be printed: %2").arg(which, error.text());
}

Status printBill(Page& page, const Bill& bill, const BillPrintSettings& settings, Dialogs& dialogs,
                 const ActivityLog& log) {
    // The log entry comes before composing. Logo problems during compose are reported but do not
    // fail the bill; only endDoc can.
    log.entry(BillPrintTexts::PrintLabel);
    BillComposer(page, bill, settings, dialogs, log).compose();
    if (Status ended = page.endDoc(); !ended)
        return reportFailure(bill, ended.error(), dialogs, log);
    return {};
}

Status printBill(Page& page, const Bill& bill, const Company& company, Dialogs& dialogs,
                 const ActivityLog& log) {
    auto settings = readBillPrintSettings(company);
    if (!settings) {
        // The entry is logged here too, so the log reads the same as for a bill that was printed.
        // No document is started or ended.
        log.entry(BillPrintTexts::PrintLabel);
        return reportFailure(bill, settings.error(), dialogs, log);
    }
    return printBill(page, bill, *settings, dialogs, log);
}

} // namespace qv
