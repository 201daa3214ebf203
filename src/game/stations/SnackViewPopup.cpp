/*
 * Shows one snack row in a popup. Setup hides all marks, fills the sprite and texts, then lights
 * the marks that fit the row's buff type; the keyword text comes from the static SymbolLines,
 * which needs no popup. The sprite is taken from _atlas, so that must be set before Setup runs.
 */
#include "game/stations/SnackViewPopup.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableSymbol.h"
#include "game/stations/SnackInfo.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SnackViewPopup::DescribeBindings(engine::ViewBindings<SnackViewPopup>& b) {
    b.Bind(&SnackViewPopup::_image, "Frame/Image");
    b.Bind(&SnackViewPopup::_name, "Frame/Name");
    b.Bind(&SnackViewPopup::_desc, "Frame/Desc");
    b.Bind(&SnackViewPopup::_info, "Frame/Info");
    b.Bind(&SnackViewPopup::_imgStar, {"Frame/Stars/1", "Frame/Stars/2", "Frame/Stars/3"});
    b.Bind(&SnackViewPopup::_debuff, "Frame/Debuff");
    b.Bind(&SnackViewPopup::_season, "Frame/Season");
}

void SnackViewPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &SnackViewPopup::OnClickClose);
}

// Walks the ";"-separated list and skips ids that are empty or have no symbol row. "a;;b" yields
// "a", "" and "b", so two lines result when both have rows. After a trailing ";" start equals the
// length, which substr accepts and returns as an empty id. The newline goes before each line but
// the first, so the text never ends in one.
std::string SnackViewPopup::SymbolLines(const Qorvel::InstanceBuffData& row) {
    std::string lines;
    if (row.Symbol.empty()) {
        return lines;
    }
    const TableSymbol* table = Table::Get<TableSymbol>();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = row.Symbol.find(';', start);
        const std::string id = row.Symbol.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (const Qorvel::SymbolData* symbol = table && !id.empty() ? table->GetSymbol(id) : nullptr) {
            if (!lines.empty()) {
                lines += "\n";
            }
            lines += StringHelper::GetString(symbol->Name) + " - " + StringHelper::GetString(symbol->Desc);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

void SnackViewPopup::Setup(const Qorvel::InstanceBuffData& row) {
    for (engine::SceneObject* star : _imgStar) {
        util::Show(star, false);
    }
    util::Show(_debuff, false);
    util::Show(_season, false);
    if (_image) {
        WarnMissingSnackSprite(_atlas, row);
        _image->SetSprite(_atlas, row.Resources);
    }
    if (_name) {
        _name->SetText(StringHelper::GetInstanceBuffName(row));
    }
    if (_desc) {
        _desc->SetText(StringHelper::GetInstanceBuffDesc(row));
    }
    if (_info) {
        _info->SetText(SymbolLines(row));
    }
    switch (row.BuffType) {
    case Qorvel::BuffType::Buff:
        // The bound on the star count lets a grade above it light every star instead of reading
        // past the vector; grade 0 lights none.
        for (int i = 0; i < row.Grade && i < static_cast<int>(_imgStar.size()); ++i) {
            util::Show(_imgStar[static_cast<std::size_t>(i)], true);
        }
        break;
    case Qorvel::BuffType::DeBuff:
        util::Show(_debuff, true);
        break;
    case Qorvel::BuffType::SeasonBuff:
        util::Show(_season, true);
        break;
    default:
        break;
    }
}
