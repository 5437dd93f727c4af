#pragma once

#include "masterdata/IMasterDataDialogs.h"
#include "masterdata/IOwnerDocuments.h"

// What the master-data lists reach of the editors and the document manager. The document manager
// is not part of the program yet: until it is, no owner document is made.
class MasterDataDialogs : public IMasterDataDialogs, public IOwnerDocuments {
public:
    MasterDataEditor newGuestEditor(TSystemMainForm &host) override;
    MasterDataEditor ownerEditor(TSystemMainForm &host, int ownerId, KxSQL &ownerRow) override;
    // The template chooser belongs to the documents and is not part of the program yet: until it
    // is, no template is chosen and the document commands end as after a cancel.
    std::optional<QString> chooseDocumentTemplate(QWidget *owner, const DocumentTemplateRequest &request) override;
    void printOwner(const QString &templatePath, int ownerId, int copies) override;

    // The program's one instance.
    static MasterDataDialogs &instance();
};
