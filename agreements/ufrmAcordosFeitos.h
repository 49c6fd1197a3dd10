#pragma once
// "Acordos Efetivados": the agreements made for one contract (maintenance fees) or one sale, and what
// can be done with the one selected: its properties, its cancellation with a reason (its live slips
// cancelled in the same transaction), the reprint of its booklet or slips, and its term.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui { class TfrmAcordosFeitos; }

class TfrmAcordosFeitos : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmAcordosFeitos(QWidget* parent = nullptr);
    ~TfrmAcordosFeitos() override;

    static constexpr int kOpCancelarAcordo = 23239;
    static constexpr int kOpVisualizarAcordos = 103040000;

    int idContrato = 0;
    int idVenda = 0;
    bool pesquisaManutencao = true;
    bool flVenda = false;

    // "&Outro Contrato": the locator, then the header and the list.
    void OutroContrato();

protected:
    void FormShow() override;

private:
    void MontaCabecalho();
    void MontaLista();
    void Propriedades();
    void CancelarAcordo();
    void Imprimir();
    void VisualizarTermo();
    // The selected agreement (0: none).
    int AcordoSelecionado() const;

    std::unique_ptr<Ui::TfrmAcordosFeitos> ui;
};
