#pragma once

#include <QString>

// What the owners list asks of the document manager, which is built after it; the program
// implements it with the document manager.
class IOwnerDocuments {
public:
    virtual ~IOwnerDocuments() = default;

    // Produces the document of the template with the owner's document variables, printed in the
    // given number of copies (0: none, the document stays open).
    virtual void printOwner(const QString &templatePath, int ownerId, int copies) = 0;
};
