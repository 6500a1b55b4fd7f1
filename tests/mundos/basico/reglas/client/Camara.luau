-- Camera views: 1 the bridge (the platform's camera), 2 following, 3 the whole stadium.
local Camara = { vista = 1 }
local NOMBRES = { "Puente", "Seguir", "Estadio" }

function Camara.nombre()
	return NOMBRES[Camara.vista]
end

function Camara.poner(vista)
	Camara.vista = vista
end

function Camara.cambiar()
	Camara.poner(Camara.vista % 3 + 1)
end

function Camara.actualizar(dt, _datos)
	if Camara.vista == 3 then
		workspace.CurrentCamera.CFrame = CFrame.lookAt(Vector3.new(0, 120, 200), Vector3.new(0, 0, 0))
	end
end

return Camara
