/*
 * Reads the part of a link after '#' into a setup, a language and notes on what was passed over,
 * and writes a setup back as such a link. ReadLink starts from the defaults, splits the text at
 * '&', gathers the parts by decoded key and hands each key given once to Take, which either
 * changes the reading or adds a note. Only then does it reset controls that depend on others,
 * since the link may give its parts in any sequence. WriteLink goes the other way in a fixed key
 * order, and NoteLines turns the collected notes into sentences in the chosen language.
 */
#include "model/link.h"

#include "model/controls.h"
#include "words/catalogue.h"
#include "words/escaped.h"
#include "words/number_format.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

namespace {

int HexDigit(const char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence at text[i], or 0.
std::size_t SequenceLength(const std::string& text, const std::size_t i)
{
    // A plain char may be signed, which would make bytes from 0x80 up negative and pass the test
    // below as ASCII.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms, and F5 and above lead past 0x10FFFF, so they
    // count as no lead byte, like a stray continuation byte.
    const std::size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    // The lead byte's payload bits, then six from each following byte: C3 A9 gives 3, then 3 * 64
    // + 0x29 = 0xE9.
    std::uint32_t code = length == 4 ? c & 0x07u : length == 3 ? c & 0x0Fu : c & 0x1Fu;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    // Refuses a code that a shorter sequence could hold (E0 80 80 would be 0), and the surrogates.
    const std::uint32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
    return code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) ? length : 0;
}

bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The part as a note quotes it: decoded, at most QuotedLinkPartLength
// characters (the last "…" where it was longer), cut between characters,
// never inside an escape; then escaped, so that it can neither reorder nor
// break the note's line.
std::string QuotedPart(const std::string_view part)
{
    const std::string text = DecodedLinkPart(part);
    std::size_t end = 0;
    std::size_t characters = 0;
    std::size_t cut = 0;
    while (end < text.size()) {
        // Where the text ends if "…" must take the last place. With a limit of 5, "abcdef" sets
        // cut to 4 and the sixth character returns "abcd…"; exactly five characters stay whole.
        if (characters == QuotedLinkPartLength - 1)
            cut = end;
        // The text can still hold malformed bytes, because a part that doesn't decode comes back
        // as written. Each such byte counts as one character, so the loop always moves on.
        const std::size_t length = std::max<std::size_t>(1, SequenceLength(text, end));
        end += length;
        if (++characters > QuotedLinkPartLength)
            return Escaped(text.substr(0, cut) + "…");
    }
    return Escaped(text);
}

class Notes {
public:
    void Add(const std::string_view part, const WordKey reason,
             std::vector<std::pair<std::string_view, std::string>> values = {})
    {
        // A part is only quoted when it is named, so that a link of very
        // many bad parts stays quick.
        if (notes.lines.size() < NamedLinkNotes)
            notes.lines.push_back({QuotedPart(part), reason, std::move(values)});
        else
            ++notes.more;
    }

    // The first NamedLinkNotes notes in full; more counts the rest.
    LinkNotes notes;
};

std::string CodesText()
{
    std::string codes;
    for (const std::string_view code : LanguageCodes())
        codes += (codes.empty() ? "" : ", ") + std::string(code);
    return codes;
}

// Takes one part's value into the setup; false (and noted) where the control
// does not offer it.
bool Take(LinkReading& reading, Notes& notes, const std::string& key, const std::optional<std::string>& value,
          const std::string_view part)
{
    // Must return before the lookup below, whose result is dereferenced unchecked: ReadLink passes
    // on only this key and keys that have a control.
    if (key == LanguageLinkKey) {
        const auto codes = LanguageCodes();
        if (!value || std::find(codes.begin(), codes.end(), *value) == codes.end()) {
            notes.Add(part, "page.note_language", {{"key", key}, {"codes", CodesText()}});
            return false;
        }
        reading.language = *value;
        return true;
    }
    const Control& control = *ControlOfLinkKey(key);
    const std::string low = std::to_string(control.range.min);
    const std::string high = std::to_string(control.range.max);
    switch (KindOf(control)) {
    case ControlKind::Pair: {
        // A missing value and one that doesn't parse end in the same note.
        const std::optional<TemIndices> pair = value ? ParsePair(control, *value) : std::nullopt;
        if (!pair) {
            notes.Add(part, "page.note_pair", {{"key", key}, {"low", low}, {"high", high}});
            return false;
        }
        SetValue(reading.setup, control, {pair->m, pair->n});
        return true;
    }
    case ControlKind::Number: {
        const std::optional<std::int32_t> number = value ? WholeNumber(*value) : std::nullopt;
        if (!number || !Offers(control, *number)) {
            notes.Add(part, "page.note_range", {{"key", key}, {"low", low}, {"high", high}});
            return false;
        }
        SetValue(reading.setup, control, {*number});
        return true;
    }
    case ControlKind::Switch:
        break;
    }
    // A switch is turned on by its bare key. The test is for presence, not content, so "key=" with
    // nothing after it is refused too.
    if (value) {
        notes.Add(part, "page.note_no_value", {{"key", key}});
        return false;
    }
    SetValue(reading.setup, control, {1});
    return true;
}

} // namespace

// All or nothing: one bad escape, or a result that isn't UTF-8, returns the whole part as written.
std::string DecodedLinkPart(const std::string_view part)
{
    if (part.find('%') == std::string_view::npos)
        return std::string(part);
    std::string decoded;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] != '%') {
            decoded += part[i];
            continue;
        }
        // The bound covers both digits, and the second is read only if the first was valid. "%41"
        // gives 4 * 16 + 1 = 65, 'A'; a "%4" at the end gives -1.
        const int high = i + 2 < part.size() ? HexDigit(part[i + 1]) : -1;
        const int low = high < 0 ? -1 : HexDigit(part[i + 2]);
        if (low < 0)
            return std::string(part);
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return IsUtf8(decoded) ? decoded : std::string(part);
}

LinkReading ReadLink(std::string_view link, const bool still)
{
    LinkReading reading{Setup{}, std::string(DefaultLanguage), {}};
    if (!link.empty() && link.front() == '#')
        link.remove_prefix(1);
    struct Part {
        std::string key; // empty: unknown
        std::optional<std::string> value;
        // As written in the link, undecoded; it views the caller's characters.
        std::string_view text;
    };
    // The known keys with all their parts, and every part in the link's order.
    std::map<std::string, std::vector<std::string_view>> given;
    std::vector<Part> order;
    while (!link.empty()) {
        const std::size_t amp = link.find('&');
        const std::string_view text = link.substr(0, amp);
        link.remove_prefix(amp == std::string_view::npos ? link.size() : amp + 1);
        // Doubled, leading or trailing '&' leave empty parts, which get no note.
        if (text.empty())
            continue;
        const std::size_t equals = text.find('=');
        // Split first, decoded after, so an escaped '&' or '=' stays part of its key or value.
        // Only the first '=' splits: "k=a=b" has the value "a=b".
        std::string key = DecodedLinkPart(text.substr(0, equals));
        std::optional<std::string> value;
        if (equals != std::string_view::npos)
            value = DecodedLinkPart(text.substr(equals + 1));
        if (key != LanguageLinkKey && ControlOfLinkKey(key) == nullptr) {
            order.push_back({"", std::nullopt, text});
            continue;
        }
        // try_emplace copies the key here, which leaves it intact to be moved into order below.
        auto [at, first] = given.try_emplace(key);
        at->second.push_back(text);
        if (first)
            order.push_back({std::move(key), std::move(value), text});
    }
    Notes notes;
    // The parts of the controls that were taken.
    std::map<std::string_view, std::string_view> taken;
    for (const Part& part : order) {
        if (part.key.empty()) {
            notes.Add(part.text, "page.note_unknown");
            continue;
        }
        const std::vector<std::string_view>& parts = given.at(part.key);
        // A repeated key is not taken at all, even with equal values: "k=1&k=2" leaves the default
        // and makes one note, at the first one's place.
        if (parts.size() > 1) {
            std::string all;
            for (const std::string_view text : parts)
                all += (all.empty() ? "" : "&") + std::string(text);
            notes.Add(all, "page.note_twice", {{"key", part.key}});
        } else if (Take(reading, notes, part.key, part.value, part.text) && part.key != LanguageLinkKey) {
            taken[ControlOfLinkKey(part.key)->key] = part.text;
        }
    }
    // What needs a switch that is off, and motion the user asks not to see.
    for (const Control& control : Controls) {
        const auto part = taken.find(control.key);
        if (part == taken.end())
            continue;
        const Control* needed = NeededControl(control);
        // Reads the setup as it stands now, so a control reset earlier in this loop already has
        // its default when a later one needs it.
        if (needed != nullptr && !IsSet(reading.setup, *needed))
            notes.Add(part->second, "page.note_needs", {{"key", std::string(needed->linkKey)}});
        else if (control.moves && still)
            notes.Add(part->second, "page.note_reduced_motion");
        else
            continue;
        SetValue(reading.setup, control, ValueOf(Setup{}, control));
    }
    reading.notes = std::move(notes.notes);
    return reading;
}

std::string WriteLink(const Setup& setup, const std::string_view language)
{
    std::string link = "#";
    // The size is above 1 once something follows the '#', so the first part gets no '&'.
    const auto add = [&link](const std::string& part) { link += (link.size() > 1 ? "&" : "") + part; };
    for (const std::string_view key : LinkKeyOrder) {
        if (key == LanguageLinkKey) {
            // Left out for the default language, which ReadLink assumes when the key is absent.
            if (language != DefaultLanguage)
                add(std::string(key) + "=" + std::string(language));
            continue;
        }
        const Control* control = ControlOfLinkKey(key);
        if (control == nullptr || (!InEveryLink(*control) && !IsSet(setup, *control)))
            continue;
        const ControlValue value = ValueOf(setup, *control);
        switch (KindOf(*control)) {
        case ControlKind::Switch:
            add(std::string(key));
            break;
        case ControlKind::Number:
            // Dereferenced unchecked: a number or pair that gets this far must hold a first value.
            add(std::string(key) + "=" + std::to_string(*value.first));
            break;
        case ControlKind::Pair:
            add(std::string(key) + "=" + std::to_string(*value.first) + "," + std::to_string(value.second));
            break;
        }
    }
    return link;
}

std::vector<std::string> NoteLines(const LinkNotes& notes, const std::string_view language)
{
    std::vector<std::string> lines;
    for (const LinkNote& note : notes.lines) {
        std::vector<Placeholder> values;
        for (const auto& [name, value] : note.values)
            values.push_back({name, value});
        // The reason is worded first, then set into the sentence that quotes the part.
        const std::string reason = Words(language, note.reason, values);
        lines.push_back(Words(language, "page.note_passed_over", {{"part", note.part}, {"reason", reason}}));
    }
    if (notes.more == 0)
        return lines;
    // Counts only the notes beyond the named ones: were the limit 3, five notes would give three
    // lines and a count of 2.
    const std::string count = FormatNumber(static_cast<double>(notes.more), 0, language, Grouping::Thousands);
    lines.push_back(Words(language, "page.note_more", {{"count", count}}));
    return lines;
}
