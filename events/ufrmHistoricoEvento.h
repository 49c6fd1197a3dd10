#pragma once
// "Histórico de Eventos": the read-only history of one event (idEvento) or, when idEvento is 0, of one
// cremation (idCremacao), newest first. The opener sets the key, places and shows it modally.
#include "app/windows/ufrmSimples.h"

#include <QTreeWidget>
#include <memory>

namespace Ui {
class TfrmHistoricoEvento;
}

class TfrmHistoricoEvento : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmHistoricoEvento(QWidget* parent = nullptr);
    ~TfrmHistoricoEvento() override;

    int idEvento = 0;
    int idCremacao = 0;

    QTreeWidget* lsvHistorico;

protected:
    void FormShow() override;

private:
    void MontaHistorico();
    void MontaHistoricoCremacao();
    void Preenche(const QString& sql, int chave);

    std::unique_ptr<Ui::TfrmHistoricoEvento> ui;
};
