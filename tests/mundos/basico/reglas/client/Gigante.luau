-- The giant screens' live picture: the engine supplies its own module instead of this one.
error("Gigante no debe cargarse en este motor")
