#pragma once
// TfrmBoasVindas: the news of the running version, shown once per version and settings file after a
// login (and again from "Ajuda > Novidades"). Closing it records the version as seen.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmBoasVindas;
}

class TfrmBoasVindas : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmBoasVindas(QWidget* parent = nullptr);
    ~TfrmBoasVindas() override;

    // The settings file does not yet record the running version as seen.
    static bool VersaoNaoVista();

protected:
    void FormShow() override;
    // Records "MensagemUltimaVersao" := the running version.
    void FormClose() override;

private:
    std::unique_ptr<Ui::TfrmBoasVindas> ui;
};
