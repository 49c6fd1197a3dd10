#pragma once
// "Cadastro de Gavetas / Jazigos Múltiplos": creates a numbered series of plots, or of vertical
// drawers in a vertical place, in one block at once (SerieDeJazigos). The series is one transaction:
// it refuses numbers the block already has, stops and rolls back whole at the first refusal or error,
// and shows its progress while it runs.
#include "app/windows/ufrmSimples.h"

#include <QMetaType>
#include <memory>

namespace Ui {
class TfrmCadGavetaVerticalMultiplos;
}

// The place kept with each item of the place list.
struct TqrvLocal {
    int idLocal = 0;
    QString nmLocal;
    bool flVertical = false;
    bool flHorizontal = false;
};
Q_DECLARE_METATYPE(TqrvLocal)

class TfrmCadGavetaVerticalMultiplos : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmCadGavetaVerticalMultiplos(QWidget* parent = nullptr);
    ~TfrmCadGavetaVerticalMultiplos() override;

    // The picked sector and block, 0 = none.
    int idSetor = 0;
    int idQuadra = 0;

    // The place of the chosen item (an empty record for the first item).
    TqrvLocal LocalSelecionado() const;

protected:
    void FormShow() override;
    // The window stays while its series is being written.
    bool FormCloseQuery() override { return !m_gerando; }

private:
    void MontaLocal();
    void MontaTipoJazigo();
    void cmbLocalChange();
    void edtCodBlocoRightButtonClick();
    void edtAlaRightButtonClick();
    void btnGerarClick();
    void GeraJazigos();
    // The check that failed: its message with the error icon and the focus on `foco`.
    void Recusa(const QString& mensagem, QWidget* foco);

    bool m_gerando = false;
    std::unique_ptr<Ui::TfrmCadGavetaVerticalMultiplos> ui;
};
