#include "web/page_light_picture.h"

#include "model/fox_li.h"
#include "picture/light_words.h"
#include "picture/scene.h"

void DrawWindowLight(PageWindow& window, const RoundTrips trips)
{
    RedrawScene(window.model, window.picture);
    DrawLight(window.model, LightOf(window.controls), trips, window.picture);
}

std::string WindowLightSentence(const PageWindow& window, const std::string_view language)
{
    return LightSentence(LightOf(window.controls), language);
}
