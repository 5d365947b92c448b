/*
 * Holds a fixed palette and announces the colour of a chosen swatch. The constructor fills the
 * list and nothing changes it afterwards, so the colours can be offered as a constant property.
 * The position in that list links Colors and pick.
 */
#include "controls/CustomColorPicker.hpp"

namespace Quorvalette {

CustomColorPicker::CustomColorPicker() {
    using namespace QColorConstants::Svg;
    // The order sets the swatch numbers, from 0 for violet to 29 for sienna; moving a colour
    // changes what pick sends for a number. One name is spelled in full, because plain tan could
    // also mean the C library's function.
    for (const QColor& color : {violet,
                                magenta,
                                purple,
                                red,
                                orangered,
                                darkorange,
                                orange,
                                gold,
                                khaki,
                                yellow,
                                chartreuse,
                                green,
                                darkgreen,
                                darkseagreen,
                                lightgreen,
                                springgreen,
                                mediumaquamarine,
                                darkcyan,
                                cyan,
                                turquoise,
                                aquamarine,
                                lightblue,
                                steelblue,
                                deepskyblue,
                                blue,
                                blueviolet,
                                gray,
                                lightgray,
                                QColorConstants::Svg::tan,
                                sienna}) {
        listOfColors_.emplace_back(color);
    }
}

void CustomColorPicker::pick(int swatch) {
    // A number outside the list, such as -1 or 30, is ignored without a signal. Picking the same
    // swatch twice sends the colour twice, as no choice is remembered.
    if (swatch >= 0 && swatch < std::ssize(listOfColors_)) {
        emit colorChanged(listOfColors_[swatch].ColorBrush.color());
    }
}

QVariantList CustomColorPicker::Colors() const {
    QVariantList colors;
    for (const DataRow& row : listOfColors_) {
        colors.append(row.ColorBrush.color());
    }
    return colors;
}

}  // namespace Quorvalette
