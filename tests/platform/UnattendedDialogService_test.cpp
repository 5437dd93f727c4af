/*
 * Checks a dialog service that asks nobody: it writes each request as one line to a stream and
 * answers at once.
 */
#include "platform/UnattendedDialogService.h"

#include <QString>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Writing and reading share one position in the stream, so it is rewound first. Afterwards it
// stands at the end.
QString written(FILE *stream)
{
    std::rewind(stream);
    QByteArray text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, stream))
        text.append(buffer);
    return QString::fromUtf8(text);
}

TEST(UnattendedDialogService, WritesEveryDialogAndAnswersAsTheCloseBox)
{
    FILE *stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    UnattendedDialogService dialogs(stream);

    EXPECT_EQ(dialogs.messageBox(MessageKind::Error, "Schon gestartet", buttonBit(MessageButton::Ok)),
              MessageButton::Ok);
    // Cancel is the answer where it is offered; the message above offers Ok alone and gets Ok.
    EXPECT_EQ(dialogs.messageBox(MessageKind::Confirmation, "Weiter?",
                                 buttonBit(MessageButton::Yes) | buttonBit(MessageButton::Cancel)),
              MessageButton::Cancel);
    EXPECT_EQ(dialogs.showDiag("Brelvo", "Beenden", "Brelvo schließen?", "Wirklich?", 6, 3), 2);
    // The preset "alt" is neither returned nor written to the stream.
    EXPECT_EQ(dialogs.simpleInput("Brelvo", "Name", "Neuer Name", "alt"), "-1");

    EXPECT_EQ(written(stream), "Fehler: Schon gestartet\n"
                               "Bestätigung: Weiter?\n"
                               "Brelvo: Beenden: Brelvo schließen?: Wirklich?\n"
                               "Brelvo: Name: Neuer Name\n");
    std::fclose(stream);
}

} // namespace
