#pragma once
// What a register window offers to be opened as a picker (CriaFormSP): it is told that it runs as
// a picker (Secundaria) and whether it only locates (Consulta). On OK it writes the chosen key as
// decimal text into objLocal->Coringa before closing.
class IJanelaSelecao {
public:
    virtual ~IJanelaSelecao() = default;
    virtual void DefineSecundaria(bool secundaria) = 0;
    virtual void DefineConsulta(bool consulta) = 0;
};
