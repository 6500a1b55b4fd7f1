-- Work loads for timing a world's step and part dump (medir_motor, and later benchmarks).
-- Each function takes or returns plain values so a host can drive it through the Lua API.
local M = {}

-- A fresh world, with the vector metatable in place as the game sets it.
function M.mundo()
	local env = setmetatable({}, { __index = getfenv(0) })
	local W = compilar("motor/mundo", env)()
	ponerMetaVector(W.metaVector)
	return W
end

-- n parts in a folder of the Workspace, already dumped once so that they start clean.
function M.piezas(W, n: number)
	local CF = W.geo.CFrame
	local carpeta = W.nuevo("Folder")
	carpeta.Name = "Medida"
	carpeta.Parent = W.espacio
	local piezas = table.create(n)
	for i = 1, n do
		local p = W.nuevo("Part")
		p.Size = vector.create(2, 2, 2)
		p.CFrame = CF.new(i % 100 * 3, 1, i // 100 * 3)
		p.Parent = carpeta
		piezas[i] = p
	end
	while W.volcar() > 0 do
	end
	return piezas
end

-- Moves every part (a new frame each call, so each one changes).
function M.cambiarTodas(W, piezas, t: number)
	local CF = W.geo.CFrame
	local giro = CF.Angles(0, t * 0.01, 0)
	for i = 1, #piezas do
		local p = piezas[i]
		p.CFrame = CF.new(i % 100 * 3, 1 + t * 0.001, i // 100 * 3) * giro
	end
end

-- From now on every step moves k of the parts, a different window each step, from a
-- Heartbeat handler as the rules do.
function M.moverAlPaso(W, piezas, k: number)
	local CF = W.geo.CFrame
	local n = #piezas
	local inicio = 0
	W.servicio("RunService").Heartbeat:Connect(function(dt)
		local t = W.reloj
		for j = 1, k do
			local i = (inicio + j) % n + 1
			local p = piezas[i]
			p.CFrame = CF.new(i % 100 * 3, 1 + math.sin(t + i) * 0.5, i // 100 * 3) * CF.Angles(0, t, 0)
		end
		inicio = (inicio + k) % n
	end)
end

-- n tasks that wait in a loop, as the rules' loops do: three in four resume every step, the
-- rest every tenth of a second. The parts are left alone.
function M.tareas(W, _piezas, n: number)
	local task = W.task
	for i = 1, n do
		local espera = if i % 4 == 0 then 0.1 else 0
		task.spawn(function()
			while true do
				task.wait(espera)
			end
		end)
	end
end

-- One world step and the dump, as the game's frame does them; returns the records written.
function M.paso(W, dt: number): number
	W.paso(dt)
	return W.volcar()
end

-- n rounds of vector arithmetic, properties and methods; allocates nothing.
function M.vectores(n: number): number
	local a, b = vector.create(1, 2, 3), vector.create(-4, 5, 0.5)
	local acum = vector.create(0, 0, 0)
	local s = 0
	for _ = 1, n do
		acum = acum + a * 0.5 - b / 3
		acum = acum:Lerp(b, 0.01)
		s += acum.Magnitude + a:Dot(b)
		acum = acum.Unit + a:Cross(b) * 1e-3
	end
	return s
end

-- A game world started offline (the fixture's rules) with an interface of 50 panels of 10
-- elements each: a rounded panel holding a row of nine labels and buttons with borders.
function M.juego()
	local env = setmetatable({}, { __index = getfenv(0) })
	local J = compilar("motor/juego", env)()
	J.empezar()
	local W = J.W
	local UDim, Color3 = W.geo.UDim, W.geo.Color3
	local gui = W.nuevo("ScreenGui")
	for i = 1, 50 do
		local panel = W.nuevo("Frame")
		panel.Size = { 0, 300, 0, 24 }
		panel.Position = { 0, 10 + i % 5 * 310, 0, 10 + i // 5 * 30 }
		panel.BackgroundColor3 = Color3.fromRGB(20, 24, 40)
		panel.BackgroundTransparency = 0.3
		local esquina = W.nuevo("UICorner")
		esquina.CornerRadius = UDim.new(0, 6)
		esquina.Parent = panel
		local fila = W.nuevo("UIListLayout")
		fila.Padding = UDim.new(0, 4)
		fila.Parent = panel
		for k = 1, 9 do
			local e = W.nuevo(if k % 3 == 0 then "TextButton" else "TextLabel")
			e.Size = { 0, 28, 1, 0 }
			e.LayoutOrder = k
			e.Text = "dato " .. k
			e.TextSize = 14
			e.TextColor3 = Color3.new(1, 1, 1)
			local borde = W.nuevo("UIStroke")
			borde.Thickness = 2
			borde.Parent = e
			e.Parent = panel
		end
		panel.Parent = gui
	end
	gui.Parent = W.jugador.PlayerGui
	return J
end

-- What a long match leaves behind: n sounds made, each played and then stopped or destroyed,
-- and `oidos` of them still playing on parts of the arena.
function M.sonidos(J, n: number, oidos: number)
	local W = J.W
	local CF = W.geo.CFrame
	for i = 1, n do
		local s = W.nuevo("Sound")
		s.SoundId = "sonido://9113447191"
		s:Play()
		if i <= oidos then
			local p = W.nuevo("Part")
			p.CFrame = CF.new(i, 0, 0)
			p.Parent = W.espacio
			s.Parent = p
		elseif i % 2 == 0 then
			s:Stop()
		else
			s:Destroy()
		end
	end
end

-- One sound list; returns its length.
function M.listaSonidos(J): number
	return #J.sonidos()
end

-- One layout of the game's interface; returns the records written.
function M.interfaz(J, ancho: number, alto: number): number
	return (J.interfaz(ancho, alto))
end

return M
