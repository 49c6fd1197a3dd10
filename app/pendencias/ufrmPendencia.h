#pragma once
// TfrmPendencia: the window of one kind of pending acceptance of a sister program (its description
// in DescricaoDePendencia). The main window creates it at its first activation, sets flApenasNotifica
// and EncerraAplicacao, calls VerificaPendencias and releases it: the user's open items are listed and
// counted, and once the allowed number of warnings is used up the program ends when the window closes.
// The seven kinds are the thin classes of ufrmPendencias.h.
#include "app/pendencias/ContagemDeAvisos.h"
#include "app/pendencias/DescricaoDePendencia.h"
#include "app/windows/ufrmSimples.h"

#include <functional>
#include <memory>

namespace Ui {
class TfrmPendencia;
}
namespace qrv::db {
class Query;
}

class TfrmPendencia : public TfrmSimples {
    Q_OBJECT
public:
    ~TfrmPendencia() override;

    const qrv::pendencias::DescricaoDePendencia& Descricao() const { return m_descricao; }

    bool flApenasNotifica = false;  // list only: nothing counted, nothing blocked
    int qtVisto = 0;                // the showing count of this showing (0 until counted)
    int qtBloqueia = 0;             // the showings allowed (0 until counted)
    // The forced end of the program (the main window's), run after the closing message.
    std::function<void()> EncerraAplicacao;

    // Lists the user's open items and counts this showing, shows the window modally when there are
    // any, and resets the counter when there are none. Database errors pass to the caller.
    void VerificaPendencias();

protected:
    TfrmPendencia(const qrv::pendencias::DescricaoDePendencia& descricao, QWidget* parent);
    // Ends the program after the closing message when this showing went past the allowed number.
    void FormClose() override;

private:
    void montaColunas();
    void ajustaLargura();
    void preencheLista(qrv::db::Query& qryDados);
    void contaAviso(qrv::db::Query& qryDados);
    void zeraContador();
    bool ehOProgramaNomeado() const;

    const qrv::pendencias::DescricaoDePendencia& m_descricao;
    std::unique_ptr<Ui::TfrmPendencia> ui;
    bool m_semLimite = false;
};
