/*
 * Carries a setup between the page's objects and the link's text, by way of ReadLink and
 * PageSetupOf one way and SetupFromPage and WriteLink the other. The window's own setup is neither
 * read nor changed.
 */
#include "web/page_link.h"

#include "model/link.h"
#include "web/page_setup.h"

using emscripten::val;

val ReadLinkOf(const PageWindow&, const std::string& link, const bool still)
{
    const LinkReading reading = ReadLink(link, still);
    val result = val::object();
    result.set("setup", PageSetupOf(reading.setup, true));
    result.set("lang", reading.language);
    return result;
}

val LinkNotesOf(const PageWindow&, const std::string& link, const bool still, const std::string& language)
{
    val lines = val::array();
    for (const std::string& line : NoteLines(ReadLink(link, still).notes, language))
        lines.call<void>("push", line);
    return lines;
}

std::string WriteLinkOf(const PageWindow&, const val& setup, const std::string& language)
{
    return WriteLink(SetupFromPage(setup), language);
}
