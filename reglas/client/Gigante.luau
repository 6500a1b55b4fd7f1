-- The live picture of the stadium's giant screens. This engine shows no live picture: the
-- platform answers `require` of this module with its own functions that do nothing, so these
-- only keep the same calls valid wherever the module is loaded as it is.
local Gigante = {}

function Gigante.construir(_carpeta) end

function Gigante.actualizar(_dt) end

function Gigante.texto(_texto) end

function Gigante.lava(_si) end

return Gigante
