#pragma once
// What a register window offers to be opened as a picker (CriaFormSP): it is told that it runs as
// a picker (Secundaria) and whether it only locates (Consulta). On OK it keeps the chosen key, which
// the opener reads typed (ChaveEscolhida), and writes it as decimal text into objLocal->Coringa
// before closing.
#include <QtGlobal>

namespace qrv::janelas {

class IJanelaSelecao {
public:
    virtual ~IJanelaSelecao() = default;
    virtual void DefineSecundaria(bool secundaria) = 0;
    virtual void DefineConsulta(bool consulta) = 0;
    // The key handed back with OK; 0 until then.
    virtual qint64 ChaveEscolhida() const = 0;
};

}  // namespace qrv::janelas
