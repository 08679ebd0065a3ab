// The construction text and the command that prints it from a drawing file.
#include "io/text_command.h"

#include <algorithm>

#include "document/geoobjliste.h"
#include "io/geofile.h"
#include "kernel/context.h"
#include "kernel/null_surface.h"

std::vector<std::string> ConstructionText(TGeoObjListe& doc, TTextFraming framing) {
    std::vector<std::string> lines;
    const int last = std::min(doc.LastActive(), doc.Count() - 1);
    for (int i = 5; i <= last; ++i) {
        TGeoObj* o = doc.At(i);
        const std::string text = o->Describe();
        if (!o->Has(gfDefined))
            lines.push_back("    {{ " + text + " }}");
        else if (framing == TTextFraming::Drawable ? o->IsDrawable() : o->Has(gfVisible))
            lines.push_back("   " + text);
        else
            lines.push_back("    ( " + text + " )");
    }
    return lines;
}

int RunTextCommand(const std::string& path, std::ostream& out, std::ostream& err) {
    // No window: a drawing area of a usual size for loading, and a surface that keeps
    // nothing. What lies outside that area is not hidden, so the text frames by visibility.
    TContext ctx;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    TNullSurface surface;
    ctx.Surface = &surface;

    TLoadResult result = LoadDrawing(ctx, path);
    const std::string message = LoadMessage(result, path);
    if (!result.Read()) {
        err << message << '\n';
        return 2;
    }
    if (result.Doc) {
        for (const std::string& line : ConstructionText(*result.Doc, TTextFraming::Visible))
            out << line << '\n';
    }
    out.flush();
    if (!message.empty()) {
        err << message << '\n';
        return 1;
    }
    return 0;
}
