#pragma once

#include <QString>

// Keys, counter names and bank-transfer texts are upper-cased character by character, so a text
// never changes its length (ß stays ß, where full Unicode casing would give SS).
inline QString upperPerCharacter(QString text)
{
    for (QChar &character : text)
        character = character.toUpper();
    return text;
}
