// The link's reader, writer and notes in the core, as the page uses them:
// the notes in German and English as the catalogue words them.
#include "model/controls.h"
#include "model/link.h"
#include "words/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

::Setup With(void (*change)(::Setup&))
{
    ::Setup setup;
    change(setup);
    return setup;
}

struct ReadCase {
    std::string link;
    ::Setup setup;
    Lines notes; // in German
};

// The wrong parts of a link, each passed over and named; the rest taken.
const ReadCase ReadCases[] = {
    {"#phase=90&wave&beam&field", With([](::Setup& s) { s.phase = 90, s.wave = s.beam = s.field = true; }), {}},
    {"#phase=0&field", With([](::Setup& s) { s.phase = 0, s.field = true; }), {}},
    {"#phase=359&left=3&field", With([](::Setup& s) { s.phase = 359, s.left = 3, s.field = true; }), {}},
    // A frame and the motion need a field.
    {"#wave&phase=90&left=3",
     With([](::Setup& s) { s.left = 3; }),
     {"„phase=90“ übergangen: gilt nur zusammen mit field.", "„wave“ übergangen: gilt nur zusammen mit field."}},
    {"#phase=360", {}, {"„phase=360“ übergangen: phase ist eine ganze Zahl von 0 bis 359."}},
    {"#phase=12.5", {}, {"„phase=12.5“ übergangen: phase ist eine ganze Zahl von 0 bis 359."}},
    {"#wave=1&beam=ja",
     {},
     {"„wave=1“ übergangen: wave steht ohne Wert.", "„beam=ja“ übergangen: beam steht ohne Wert."}},
    // A key given twice is taken neither time, as the renderer refuses it.
    {"#phase=-1&phase", {}, {"„phase=-1&phase“ übergangen: phase steht mehr als einmal im Link."}},
    {"#left=1&right=7&left=2",
     With([](::Setup& s) { s.right = 7; }),
     {"„left=1&left=2“ übergangen: left steht mehr als einmal im Link."}},
    {"#beam&beam&left-flat",
     With([](::Setup& s) { s.leftFlat = true; }),
     {"„beam&beam“ übergangen: beam steht mehr als einmal im Link."}},
    {"#%6Ceft=4&left=5", {}, {"„left=4&left=5“ übergangen: left steht mehr als einmal im Link."}},
    {"#more&left=4", With([](::Setup& s) { s.more = true, s.left = 4; }), {}},
    {"#ray=1&tem=3,0",
     With([](::Setup& s) {
         s.ray = 1, s.tem = {3, 0};
     }),
     {}},
    {"#tem=0,0&ray=74", With([](::Setup& s) { s.ray = 74; }), {}},
    {"#ray=75", {}, {"„ray=75“ übergangen: ray ist eine ganze Zahl von 1 bis 74."}},
    {"#ray", {}, {"„ray“ übergangen: ray ist eine ganze Zahl von 1 bis 74."}},
    {"#tem=4,0", {}, {"„tem=4,0“ übergangen: tem sind zwei ganze Zahlen M,N von 0 bis 3."}},
    {"#tem=1,2,3", {}, {"„tem=1,2,3“ übergangen: tem sind zwei ganze Zahlen M,N von 0 bis 3."}},
    {"#tem= 1,2", {}, {"„tem= 1,2“ übergangen: tem sind zwei ganze Zahlen M,N von 0 bis 3."}},
    // The enlargement of a saved PNG is not part of the link.
    {"#scale=2", {}, {"„scale=2“ übergangen: unbekannte Angabe."}},
    // A part that would turn the note backwards or break its line is shown
    // escaped, as the renderer's error lines show it.
    {"#x%E2%80%AEabc", {}, {"„x\\u202eabc“ übergangen: unbekannte Angabe."}},
    {"#a%E2%80%A8b%0A", {}, {"„a\\u2028b\\n“ übergangen: unbekannte Angabe."}},
    // An escape that is no UTF-8 is quoted as given.
    {"#%FF%FE", {}, {"„%FF%FE“ übergangen: unbekannte Angabe."}},
};

TEST(Link, ReadsWhatItCanAndNamesTheRest)
{
    for (const ReadCase& c : ReadCases) {
        const LinkReading reading = ReadLink(c.link);
        EXPECT_EQ(reading.setup, c.setup) << c.link;
        EXPECT_EQ(NoteLines(reading.notes, "de"), c.notes) << c.link;
    }
}

TEST(Link, NotesInEveryLanguage)
{
    // The codes of every catalogue, German first.
    std::string codes;
    for (const std::string_view code : LanguageCodes())
        codes += (codes.empty() ? "" : ", ") + std::string(code);
    const LinkReading reading = ReadLink("#lang=qx&q&r&s&t&u");
    EXPECT_EQ(NoteLines(reading.notes, "de").front(), "„lang=qx“ übergangen: lang ist einer der Codes " + codes + ".");
    EXPECT_EQ(NoteLines(reading.notes, "en"),
              (Lines{"“lang=qx” passed over: lang is one of the codes " + codes + ".", "“q” passed over: unknown part.",
                     "“r” passed over: unknown part.", "… and 3 more passed over."}));
    EXPECT_EQ(ReadLink("#lang=en&left=7").language, "en");
    EXPECT_EQ(ReadLink("#lang=de").language, "de");
    EXPECT_EQ(ReadLink("").language, "de");
}

TEST(Link, ReducedMotionKeepsTheWaveStill)
{
    const LinkReading reading = ReadLink("#field&phase=30&wave", true);
    EXPECT_EQ(reading.setup, With([](::Setup& s) { s.field = true, s.phase = 30; }));
    EXPECT_EQ(NoteLines(reading.notes, "de"),
              Lines{
                  "„wave“ übergangen: das Gerät bittet um reduzierte Bewegung; die Welle bewegt sich per Knopfdruck."});
    EXPECT_TRUE(ReadLink("#field&wave").setup.wave);
}

TEST(Link, NamesTheFirstThreeOfManyAndCountsTheRest)
{
    std::string link = "#right=9";
    for (int n = 0; n < 200000; ++n)
        link += "&x" + std::to_string(n) + "=1";
    link += "&shift=2";
    const LinkReading reading = ReadLink(link);
    EXPECT_EQ(reading.setup, With([](::Setup& s) { s.right = 9, s.shift = 2; }));
    EXPECT_EQ(NoteLines(reading.notes, "de"),
              (Lines{"„x0=1“ übergangen: unbekannte Angabe.", "„x1=1“ übergangen: unbekannte Angabe.",
                     "„x2=1“ übergangen: unbekannte Angabe.", "… und 199.997 weitere übergangen."}));
    EXPECT_EQ(NoteLines(ReadLink(link).notes, "en").back(), "… and 199,997 more passed over.");
}

// A long part is quoted to 40 characters after decoding: whole characters,
// never a piece of a percent escape.
TEST(Link, QuotesALongPartCutAfterDecoding)
{
    std::string emoji;
    for (int n = 0; n < 5000; ++n)
        emoji += "%F0%9F%98%80";
    const Lines long_ = NoteLines(ReadLink("#left=" + std::string(30, '9') + emoji).notes, "de");
    std::string quote = "left=" + std::string(30, '9');
    for (int n = 0; n < 4; ++n)
        quote += "😀";
    EXPECT_EQ(long_, Lines{"„" + quote + "…“ übergangen: left ist eine ganze Zahl von 0 bis 100."});

    std::string umlauts;
    for (int n = 0; n < 100; ++n)
        umlauts += "%C3%A4";
    EXPECT_EQ(NoteLines(ReadLink("#more=" + umlauts).notes, "de"), Lines{"„more=" + [] {
                  std::string a;
                  for (int n = 0; n < 34; ++n)
                      a += "ä";
                  return a;
              }() + "…“ übergangen: more steht ohne Wert."});
}

struct WriteCase {
    ::Setup setup;
    std::string language;
    std::string link;
};

const WriteCase WriteCases[] = {
    {{}, "de", "#left=30&right=30&shift=0"},
    {With([](::Setup& s) { s.field = true, s.phase = 0; }), "de", "#left=30&right=30&shift=0&field&phase=0"},
    {With([](::Setup& s) { s.leftFlat = s.rightFlat = s.field = s.wave = s.beam = true, s.phase = 271; }), "de",
     "#left=30&right=30&shift=0&left-flat&right-flat&field&phase=271&wave&beam"},
    {With([](::Setup& s) { s.left = 0, s.right = 100, s.shift = -14, s.beam = true; }), "de",
     "#left=0&right=100&shift=-14&beam"},
    {With([](::Setup& s) {
         s.field = s.beam = s.more = true, s.phase = 90, s.ray = 20, s.tem = {1, 0};
     }),
     "de", "#left=30&right=30&shift=0&field&phase=90&beam&ray=20&tem=1,0&more"},
    {With([](::Setup& s) { s.ray = 5; }), "de", "#left=30&right=30&shift=0&ray=5"},
    {With([](::Setup& s) {
         s.tem = {0, 3};
     }),
     "de", "#left=30&right=30&shift=0&tem=0,3"},
    // The enlargement is not written; English is.
    {With([](::Setup& s) { s.scale = 4, s.more = true; }), "en", "#left=30&right=30&shift=0&more&lang=en"},
};

TEST(Link, WritesInTheOneOrderAndReadsItBack)
{
    for (const WriteCase& c : WriteCases) {
        EXPECT_EQ(WriteLink(c.setup, c.language), c.link);
        const LinkReading reading = ReadLink(c.link);
        ::Setup linked = c.setup;
        linked.scale = ::Setup{}.scale;
        EXPECT_EQ(reading.setup, linked) << c.link;
        EXPECT_EQ(reading.language, c.language);
        EXPECT_TRUE(reading.notes.lines.empty()) << c.link;
    }
}

// Every control the link names is in the link's order, and a setup with every
// one of them away from the start comes back from its link as it was.
TEST(Link, CarriesEveryControlOfTheTable)
{
    ::Setup setup;
    for (const Control& control : Controls) {
        if (control.linkKey.empty())
            continue;
        EXPECT_NE(std::find(LinkKeyOrder.begin(), LinkKeyOrder.end(), control.linkKey), LinkKeyOrder.end())
            << control.key;
        const std::int32_t other = control.range.start == control.range.max ? control.range.min : control.range.max;
        SetValue(setup, control, {other, other});
        EXPECT_TRUE(IsSet(setup, control)) << control.key;
    }
    const std::string link = WriteLink(setup, "de");
    for (const Control& control : Controls) {
        if (!control.linkKey.empty()) {
            EXPECT_NE(link.find(std::string(control.linkKey)), std::string::npos) << control.key << ": " << link;
        }
    }
    const LinkReading reading = ReadLink(link);
    EXPECT_EQ(reading.setup, setup) << link;
    EXPECT_TRUE(reading.notes.lines.empty()) << link;
}

} // namespace
