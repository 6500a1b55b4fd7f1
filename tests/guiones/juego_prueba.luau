-- The platform layer on the fixture rules: start-up, seats, input events, the frame step and
-- its dump, puppets, the sound and emitter lists, profiling and the online path.
local DT = 1 / 60

-- A fresh world; with R, "motor/red" compiles to R for that world only.
local function cargar(R)
	local entorno = getfenv()
	if R then
		entorno = setmetatable({
			compilar = function(ruta, env)
				if ruta == "motor/red" then
					return function()
						return R
					end
				end
				return compilar(ruta, env)
			end,
		}, { __index = getfenv() })
	end
	local J = compilar("motor/juego", entorno)()
	return J, J.W
end

local function nuevoJuego()
	local J, W = cargar()
	J.empezar()
	return J, J.W
end

-- The dump records of the last step, by part number; each record indexed 0 to 20.
local function volcado(W, n)
	local t = {}
	for i = 0, n - 1 do
		local r = {}
		for k = 0, 20 do
			r[k] = buffer.readf32(W.memoria, 84 * i + 4 * k)
		end
		t[r[0]] = r
	end
	return t
end

local function raizDe(W)
	return W.jugador.Character.HumanoidRootPart
end

-- A stand-in for the replication module, recording what the platform hands it.
local function redFalsa()
	local R = { envios = {}, cuerpos = 0, salida = "", raizPropia = "vieja" }
	function R.iniciar(W, modo)
		R.modo = modo
		W.red = R
	end
	function R.prompt(aviso)
		table.insert(R.envios, "prompt:" .. aviso.Parent.Name)
	end
	function R.levantarse()
		table.insert(R.envios, "levantarse")
	end
	function R.cuerpo(marco)
		R.cuerpos += 1
		R.ultimoCuerpo = marco
	end
	function R.volcarCliente()
		return R.salida
	end
	return R
end

caso("arranque sin red", function()
	local antes = fallosDelAnfitrion()
	local J, W = nuevoJuego()
	local j = W.jugador
	igual(j.clase, "Player")
	igual(j.UserId, 1)
	igual(j.Name, "Jugador")
	igual(j.DisplayName, "Jugador")
	igual(j.Parent, W.servicio("Players"))
	igual(W.servicio("Players").LocalPlayer, j)
	cierto(j:FindFirstChild("PlayerGui"), "PlayerGui")
	local modulo = j.PlayerScripts:FindFirstChild("PlayerModule")
	igual(modulo.clase, "ModuleScript")
	igual(j.Team.Name, "Nave Fénix", "el servidor le dio equipo al entrar")
	cierto(j.Character and j.Character:FindFirstChild("HumanoidRootPart"), "personaje")
	igual(J.config.Depurar, true, "sin red se puede saltar de fase")
	igual(J.partida.Name, "Partida")
	igual(J.camara.vista, 1)
	igual(J.enLinea(), false)
	igual(J.salida(), "", "sin red no hay salida")
	igual(J.fase(), "espera")
	igual(J.saltos(), "tanques,zords,fin")
	-- The player module reads the host's movement input.
	J.paso(DT, 0.5, -1)
	igual(j:GetAttribute("Mover"), vector.create(0.5, 0, -1))
	igual(W.requerir(modulo):GetControls():GetMoveVector(), vector.create(0.5, 0, -1))
	igual(fallosDelAnfitrion(), antes, "el arranque no dejó fallos (Gigante no corrió)")
end)

caso("en línea: arrancar busca a la persona", function()
	local J = cargar()
	J.conectar()
	igual(J.red.modo, "cliente")
	igual(J.W.red, J.red)
	falla(function()
		J.arrancar(7)
	end, "el servidor no mandó a esta persona")
	-- Before any player the interface step still works: there is nothing to lay out.
	local n, textos = J.interfaz(1280, 720)
	igual(n, 0)
	igual(#textos, 0)
end)

caso("en línea con una red de prueba", function()
	local R = redFalsa()
	local J, W = cargar(R)
	J.conectar()
	igual(J.red, R)
	igual(R.modo, "cliente")
	igual(R.raizPropia, nil, "conectar olvida la raíz propia")
	igual(J.salida(), "", "antes de arrancar no sale nada")
	R.recibidos = {}
	function R.recibirCliente(datos)
		table.insert(R.recibidos, datos)
	end
	J.recibir("lote")
	igual(R.recibidos[1], "lote")
	W.correr("reglas/server/main.server", W.servidor)
	local Jugadores = W.servicio("Players")
	local j = W.nuevo("Player")
	j.UserId = 7
	j.Name = "Siete"
	j.Parent = Jugadores
	Jugadores.PlayerAdded:fire(j)
	J.arrancar(7)
	igual(W.jugador, j)
	igual(J.config.Depurar, false)
	igual(J.saltos(), "", "en línea no hay saltos de fase")
	igual(J.enLinea(), true)

	-- Seats and standing up go through the network.
	J.sentarse("Piloto")
	igual(table.concat(R.envios, ","), "prompt:Piloto")
	igual(J.sentado(), false, "espera al servidor")
	J.otraNave()
	igual(R.envios[2], "prompt:Poste")
	J.levantarse()
	igual(#R.envios, 2, "no sentado: nada que levantar")
	local asiento = W.espacio.Naves["Nave Fénix"].Piloto
	asiento:Sit(j.Character.Humanoid)
	J.levantarse()
	igual(R.envios[3], "levantarse")
	-- A seat without its prompt sends nothing.
	asiento:Levantar()
	local combate = W.espacio.Naves["Nave Fénix"].Combate
	combate:FindFirstChildOfClass("ProximityPrompt"):Destroy()
	J.sentarse("Combate")
	igual(#R.envios, 3)

	-- The walking body goes out at most every 0.05 s of clock.
	asiento:Levantar()
	J.partida:SetAttribute("Duelista2", 7)
	R.salida = "bytes"
	for _ = 1, 10 do
		J.paso(0.02, 0, 0)
		igual(J.salida(), "bytes")
	end
	igual(R.raizPropia, raizDe(W))
	igual(R.cuerpos, 4)
	igual(R.ultimoCuerpo, raizDe(W).CFrame)
	igual(R.aPie(), true)
	J.partida:SetAttribute("Duelista2", nil)
	J.paso(0.1, 0, 0)
	J.salida()
	igual(R.cuerpos, 4, "sin caminar no se manda el cuerpo")
	igual(R.aPie(), false)
end)

caso("puestos, sentarse, atado, levantarse, otra nave y depurar", function()
	local antes = fallosDelAnfitrion()
	local J, W = nuevoJuego()
	local lista, equipo = J.puestos()
	igual(equipo, "Nave Fénix")
	igual(#lista, 3)
	igual(table.concat(lista[1], "|"), "Capitan|👑|Líder|Apoya a su equipo")
	igual(table.concat(lista[3], "|"), "Combate|👊|Combate|Ataca con los dos brazos")

	igual(J.sentado(), false)
	J.sentarse("Capitan")
	igual(J.sentado(), true)
	igual(J.camara.vista, 2)
	local asiento = W.espacio.Naves["Nave Fénix"].Capitan
	igual(asiento.Occupant, W.jugador.Character.Humanoid)
	cerca(raizDe(W).CFrame.Position, asiento.CFrame.Position + vector.create(0, 2.5, 0), 1e-4, "la raíz sobre el asiento")
	igual(W.jugador:GetAttribute("Lider"), true)
	igual(J.atado(), false, "en espera el líder puede irse")
	-- Seated: another seat is ignored.
	J.camara.poner(1)
	J.sentarse("Piloto")
	igual(J.camara.vista, 1)
	igual(W.espacio.Naves["Nave Fénix"].Piloto.Occupant, nil)

	J.partida:SetAttribute("Fase", "tanques")
	igual(J.atado(), true)
	J.levantarse()
	igual(J.sentado(), true, "el líder no se levanta durante la partida")
	J.partida:SetAttribute("Fase", "espera")
	J.levantarse()
	igual(J.sentado(), false)
	igual(asiento.Occupant, nil)

	-- An occupied seat is not taken.
	local ajeno = W.nuevo("Model")
	local otro = W.nuevo("Humanoid")
	otro.Parent = ajeno
	local raizAjena = W.nuevo("Part")
	raizAjena.Name = "HumanoidRootPart"
	raizAjena.Parent = ajeno
	W.espacio.Naves["Nave Fénix"].Combate:Sit(otro)
	J.sentarse("Combate")
	igual(J.sentado(), false)
	falla(function()
		J.sentarse("Cocinero")
	end, "falta Cocinero")

	-- The view follows the phase.
	J.partida:SetAttribute("Fase", "fin")
	J.sentarse("Piloto")
	igual(J.camara.vista, 3)
	J.partida:SetAttribute("Fase", "espera")
	J.levantarse()

	J.otraNave()
	igual(W.jugador.Team.Name, "Nave Aurora", "el teletransporte cambia de equipo")
	igual(select(2, J.puestos()), "Nave Aurora")

	-- The debug jump seats the player as leader first.
	J.depurar("zords")
	igual(J.sentado(), true)
	igual(W.espacio.Naves["Nave Aurora"].Capitan.Occupant, W.jugador.Character.Humanoid)
	igual(J.fase(), "zords")
	J.partida:SetAttribute("Fase", nil)
	igual(J.fase(), "")
	igual(fallosDelAnfitrion(), antes)
end)

caso("teclas, ratón, palanca y soltar todo", function()
	local J, W = nuevoJuego()
	local E = J.Enum
	local Entrada = W.servicio("UserInputService")
	local log = {}
	Entrada.InputBegan:Connect(function(e, usado)
		table.insert(log, "+" .. e.KeyCode.Name .. ":" .. e.UserInputType.Name .. ":" .. tostring(usado))
	end)
	Entrada.InputEnded:Connect(function(e, usado)
		table.insert(log, "-" .. e.KeyCode.Name .. ":" .. e.UserInputType.Name .. ":" .. tostring(usado))
	end)
	Entrada.InputChanged:Connect(function(e)
		table.insert(log, "~" .. e.KeyCode.Name .. ":" .. e.UserInputType.Name .. ":" .. mostrar(e.Delta) .. ":" .. mostrar(e.Position))
	end)
	Entrada.WindowFocusReleased:Connect(function()
		table.insert(log, "foco")
	end)
	local casos = {
		{ function() J.tecla("Q", "Keyboard", true) end, "+Q:Keyboard:false", E.UserInputType.Keyboard },
		{ function() J.tecla("Q", "Keyboard", false) end, "-Q:Keyboard:false", E.UserInputType.Keyboard },
		{ function() J.tecla("E", "Keyboard", false) end, "", E.UserInputType.Keyboard },
		{ function() J.tecla("ButtonX", "Gamepad1", false) end, "", E.UserInputType.Gamepad1 },
		{ function() J.raton(10, -5) end, "~Unknown:MouseMovement:(10, -5, 0):(0, 0, 0)", E.UserInputType.MouseMovement },
		{ function() J.palanca(0.5, -0.25) end, "~Thumbstick2:Gamepad1:(0, 0, 0):(0.5, -0.25, 0)", E.UserInputType.MouseMovement },
		{ function() J.tecla("W", "Keyboard", true) end, "+W:Keyboard:false", E.UserInputType.Keyboard },
		{ function() J.tecla("ButtonR2", "Gamepad1", true) end, "+ButtonR2:Gamepad1:false", E.UserInputType.Gamepad1 },
		{ function() J.soltarTodo() end, "foco,-ButtonR2:Gamepad1:false,-W:Keyboard:false", E.UserInputType.Keyboard },
		{ function() J.soltarTodo() end, "foco", E.UserInputType.Keyboard },
	}
	for i, k in casos do
		table.clear(log)
		k[1]()
		igual(table.concat(log, ","), k[2], "eventos del caso " .. i)
		igual(W.entrada, k[3], "último tipo del caso " .. i)
	end
	igual(J.salta, false)
	J.tecla("Space", "Keyboard", true)
	igual(J.salta, true)
end)

caso("giro y cabeceo de la cámara", function()
	local J = nuevoJuego()
	local giro, sube = J.estadoCaminar()
	igual(giro, 0)
	cerca(sube, -0.25, 1e-9)
	local casos = {
		-- call, yaw, pitch
		{ function() J.raton(100, 0) end, -0.4, -0.25 },
		{ function() J.raton(0, 1000) end, -0.4, -1.2 },
		{ function() J.girar(0, -5) end, -0.4, 0.6 },
		{ function() J.palanca(0.1, 0.05) end, -0.4, 0.6 },
		{ function() J.palanca(1, 1) end, -0.44, 0.6 },
		{ function() J.palanca(0, -1) end, -0.44, 0.57 },
	}
	for i, k in casos do
		k[1]()
		local g, s = J.estadoCaminar()
		cerca(g, k[2], 1e-9, "giro del caso " .. i)
		cerca(s, k[3], 1e-9, "cabeceo del caso " .. i)
	end
end)

caso("ratón fijo", function()
	local J, W = nuevoJuego()
	local E = J.Enum
	igual(J.ratonFijo(), false)
	W.servicio("UserInputService").MouseBehavior = E.MouseBehavior.LockCenter
	igual(J.ratonFijo(), true)
	W.servicio("UserInputService").MouseBehavior = E.MouseBehavior.Default
	J.partida:SetAttribute("Duelista1", 1)
	igual(J.ratonFijo(), true, "caminando en el duelo")
end)

caso("el paso devuelve catorce números y el volcado sigue al asiento y al caminar", function()
	local antes = fallosDelAnfitrion()
	local J, W = nuevoJuego()
	local r = table.pack(J.paso(DT, 0, 0))
	igual(r.n, 14)
	cierto(r[1] > 0, "el primer volcado trae la arena")
	-- Not seated in view 1: a slow circle round the arena.
	local a = W.reloj * 0.06
	local esperado = W.geo.CFrame.lookAt(vector.create(190 * math.cos(a), 92, 190 * math.sin(a)), vector.create(0, 48, 0))
	local camara = { esperado.p.X, esperado.p.Y, esperado.p.Z, esperado.x.X, esperado.x.Y, esperado.x.Z, esperado.y.X, esperado.y.Y, esperado.y.Z }
	for i = 1, 9 do
		cerca(r[i + 1], camara[i], 1e-3, "cámara " .. i)
	end
	igual(r[11], 70)
	cerca(r[12], 0.7, 1e-9)
	cerca(r[13], 0.7, 1e-9)
	cerca(r[14], 0.8, 1e-9)
	W.servicio("Lighting").Ambient = W.geo.Color3.new(0.1, 0.2, 0.3)
	W.espacio.CurrentCamera.FieldOfView = 50
	r = table.pack(J.paso(DT, 0, 0))
	igual(r[11], 50)
	igual(r[12] .. "," .. r[13] .. "," .. r[14], "0.1,0.2,0.3")

	-- Seated: the root part's new place is dumped; the camera sits behind the eyes.
	J.sentarse("Combate")
	J.camara.poner(1)
	r = table.pack(J.paso(DT, 0, 0))
	local raiz = raizDe(W)
	local t = volcado(W, r[1])
	local reg = t[raiz.numero]
	cierto(reg, "la raíz está en el volcado")
	local p = raiz.CFrame.Position
	cerca(vector.create(reg[12], reg[13], reg[14]), p, 1e-3, "posición de la raíz")
	igual(reg[4], 0, "la raíz es invisible")
	local ojos = raiz.CFrame
	local CF = W.geo.CFrame
	local c = CF.new(ojos * vector.create(0, 4, 5)) * ojos.Rotation * CF.Angles(0, 0, 0) * CF.Angles(-0.25 + 0.2, 0, 0)
	cerca(vector.create(r[2], r[3], r[4]), c.p, 1e-3, "cámara sentada")
	cerca(vector.create(r[8], r[9], r[10]), c.y, 1e-4, "arriba de la cámara sentada")

	-- Nothing changed: an empty dump.
	r = table.pack(J.paso(DT, 0, 0))
	igual(r[1], 0)

	-- Walking: the puppet's six parts appear around the root, with the camera orbiting it.
	J.levantarse()
	J.partida:SetAttribute("Duelista1", 1)
	raiz.CFrame = CF.new(J.config.Duelo.Centro + vector.create(0, 3, 5))
	r = table.pack(J.paso(DT, 0, 0))
	local m = J.munecos[W.jugador]
	cierto(m, "muñeco propio")
	t = volcado(W, r[1])
	local base = raiz.CFrame
	local piezas = {
		-- offset, size, colour (0-255), shape
		{ vector.create(0, 0, 0), vector.create(2, 2, 1), { 60, 70, 110 }, 0 },
		{ vector.create(0, 1.7, 0), vector.create(1.3, 1.3, 1.3), { 245, 205, 160 }, 1 },
		{ vector.create(-0.5, -2, 0), vector.create(0.9, 2, 0.9), { 40, 44, 60 }, 0 },
		{ vector.create(0.5, -2, 0), vector.create(0.9, 2, 0.9), { 40, 44, 60 }, 0 },
		{ vector.create(-1.5, 0, 0), vector.create(0.8, 2, 0.8), { 245, 205, 160 }, 0 },
		{ vector.create(1.5, 0, 0), vector.create(0.8, 2, 0.8), { 245, 205, 160 }, 0 },
	}
	for i, k in piezas do
		local parte = m.partes[i]
		local rr = t[parte.numero]
		cierto(rr, "pieza " .. i .. " en el volcado")
		cerca(vector.create(rr[12], rr[13], rr[14]), base * k[1], 1e-3, "lugar de la pieza " .. i)
		cerca(vector.create(rr[8], rr[9], rr[10]), k[2], 1e-5, "tamaño de la pieza " .. i)
		for ch = 1, 3 do
			cerca(rr[4 + ch], k[3][ch] / 255, 1e-5, "color de la pieza " .. i)
		end
		igual(rr[1], k[4], "forma de la pieza " .. i)
		igual(rr[4], 1, "pieza visible " .. i)
	end
	local giro, sube = J.estadoCaminar()
	local orbita = CF.new(base.Position + vector.create(0, 3, 0)) * CF.Angles(0, giro, 0) * CF.Angles(sube, 0, 0) * CF.new(0, 0, 19)
	cerca(vector.create(r[2], r[3], r[4]), orbita.p, 1e-3, "cámara en órbita")
	cerca(vector.create(r[5], r[6], r[7]), orbita.x, 1e-4, "derecha en órbita")

	-- Standing still: nothing moves; stopping the walk hides the puppet.
	r = table.pack(J.paso(DT, 0, 0))
	igual(r[1], 0, "quieto no vuelca nada")
	J.partida:SetAttribute("Duelista1", nil)
	r = table.pack(J.paso(DT, 0, 0))
	t = volcado(W, r[1])
	for i = 1, 6 do
		local rr = t[m.partes[i].numero]
		cierto(rr, "última pieza " .. i)
		igual(rr[4], 0, "pieza oculta " .. i)
	end
	igual(fallosDelAnfitrion(), antes)
end)

caso("muñecos de las otras personas en línea", function()
	local J, W = cargar(redFalsa())
	J.conectar()
	W.correr("reglas/server/main.server", W.servidor)
	local Jugadores = W.servicio("Players")
	local function persona(id)
		local j = W.nuevo("Player")
		j.UserId = id
		j.Parent = Jugadores
		Jugadores.PlayerAdded:fire(j)
		return j
	end
	persona(7)
	local otra = persona(8)
	local tercera = persona(9)
	J.arrancar(7)
	local CF = W.geo.CFrame
	otra.Character.HumanoidRootPart.CFrame = CF.new(1, 2, 3)
	J.partida:SetAttribute("Duelista2", 8)
	tercera:SetAttribute("APie", vector.create(0, 0, 0))
	W.espacio.Naves[tercera.Team.Name].Piloto:Sit(tercera.Character.Humanoid)
	J.paso(DT, 0, 0)
	local m = J.munecos[otra]
	cierto(m and m.modelo.Parent == W.espacio, "el duelista se ve")
	cerca(m.partes[1].CFrame.Position, vector.create(1, 2, 3), 1e-5)
	igual(J.munecos[tercera], nil, "sentado no se ve")
	W.espacio.Naves[tercera.Team.Name].Piloto:Levantar()
	J.paso(DT, 0, 0)
	cierto(J.munecos[tercera].modelo.Parent == W.espacio, "a pie en el puente se ve")
	local modelo = m.modelo
	otra.Parent = nil
	J.paso(DT, 0, 0)
	igual(J.munecos[otra], nil, "quien se fue se olvida")
	igual(modelo.Parent, nil)
	cierto(not J.munecos[W.jugador] or J.munecos[W.jugador].modelo.Parent == nil, "el propio no camina")
end)

caso("lista de sonidos", function()
	local J, W = nuevoJuego()
	local CF = W.geo.CFrame
	local pieza = W.nuevo("Part")
	pieza.CFrame = CF.new(5, 6, 7)
	pieza.Parent = W.espacio
	local carpeta = W.nuevo("Folder")
	carpeta.Parent = W.espacio
	local function sonido(props, padre)
		local s = W.nuevo("Sound")
		for k, v in props do
			s[k] = v
		end
		s.Parent = padre
		return s
	end
	local base = W.sonidosHechos
	local a = sonido({ SoundId = "sonido://12345", Volume = 0.8, PlaybackSpeed = 1.5, Looped = true }, pieza)
	local b = sonido({}, carpeta)
	local c = sonido({ SoundId = "sin número" }, carpeta)
	local d = sonido({ SoundId = "sonido://777" }, pieza)
	local e = sonido({ SoundId = "sonido://9" }, pieza)
	a:Play()
	b:Play()
	c:Play()
	c:Play()
	d:Play()
	d:Stop()
	e:Play()
	e:Destroy()
	local l = J.sonidos()
	igual(#l, 3)
	local casos = {
		{ base + 1, 12345, 0.8, 1.5, 1, true, vector.create(5, 6, 7) },
		{ base + 2, 0, 0.5, 1, 1, false, nil },
		{ base + 3, 0, 0.5, 1, 2, false, nil },
	}
	for i, k in casos do
		for campo = 1, 7 do
			local v = l[i][campo]
			if type(k[campo]) == "number" then
				cerca(v, k[campo], 1e-6, "sonido " .. i .. " campo " .. campo)
			else
				igual(v, k[campo], "sonido " .. i .. " campo " .. campo)
			end
		end
	end
	a:Pause()
	igual(#J.sonidos(), 2, "en pausa no suena")
end)

caso("un sonido que no se repite sale de la lista cuando acabó", function()
	local J, W = nuevoJuego()
	J.largosSonido = { [7] = 1 }
	local function sonido(id, bucle, velocidad)
		local s = W.nuevo("Sound")
		s.SoundId = "sonido://" .. id
		s.Looped = bucle
		s.PlaybackSpeed = velocidad
		s.Parent = W.espacio
		s:Play()
		return s
	end
	local corto = sonido(7, false, 1)
	local lento = sonido(7, false, 0.5)
	local enBucle = sonido(7, true, 1)
	local quieto = sonido(7, false, 0)
	local otro = sonido(8, false, 1) -- no length known: heard until stopped
	local function oidos()
		local t = {}
		for _, e in J.sonidos() do
			table.insert(t, e[1] - corto.numeroSonido)
		end
		return table.concat(t, ",")
	end
	-- One second of sound plus half a second for the output's delay.
	local casos = {
		{ 1.4, "0,1,2,3,4" },
		{ 0.2, "1,2,3,4" },
		{ 1.6, "2,3,4" },
	}
	for _, c in casos do
		for _ = 1, math.round(c[1] / 0.05) do
			J.paso(0.05, 0, 0)
		end
		igual(oidos(), c[2], "a los " .. c[1] .. " s más")
	end
	igual(corto.suena, false, "el que acabó ya no suena")
	corto:Play()
	igual(oidos(), "0,2,3,4", "tocado otra vez vuelve")
	igual(J.sonidos()[1][5], 2, "con su vuelta")
end)

caso("lista de humos y fuegos", function()
	local J, W = nuevoJuego()
	local CF = W.geo.CFrame
	local function pieza(x, padre)
		local p = W.nuevo("Part")
		p.CFrame = CF.new(x, 0, 0)
		p.Parent = padre
		return p
	end
	local fuera = W.nuevo("Folder")
	local base = #W.emisores
	local function emisor(clase, padre, props)
		local e = W.nuevo(clase)
		for k, v in props or {} do
			e[k] = v
		end
		e.Parent = padre
		return e
	end
	emisor("Smoke", pieza(1, W.espacio))
	emisor("Fire", pieza(2, W.espacio), { Size = 9 })
	emisor("Smoke", pieza(3, W.espacio), { Enabled = false })
	emisor("Fire", pieza(4, fuera))
	local roto = emisor("Smoke", pieza(5, W.espacio))
	emisor("Fire", pieza(6, W.espacio))
	roto:Destroy()
	local l = J.humos()
	local vistos = {}
	for _, e in l do
		table.insert(vistos, string.format("%g:%g:%s", e[1].X, e[2], tostring(e[3])))
	end
	igual(table.concat(vistos, ","), "6:5:true,2:9:true,1:5:false")
	igual(#W.emisores, base + 5, "el destruido sale de la lista")
	for _, e in W.emisores do
		igual(e.pr.muerto, nil)
	end
end)

caso("sonidos y humos con valores de tipo equivocado", function()
	local J, W = nuevoJuego()
	local CF = W.geo.CFrame
	local function pieza(x)
		local p = W.nuevo("Part")
		p.CFrame = CF.new(x, 0, 0)
		p.Parent = W.espacio
		return p
	end
	local rota = pieza(1)
	rota.pr.CFrame = "no es un marco"
	local base = W.sonidosHechos
	local function sonido(props, padre)
		local s = W.nuevo("Sound")
		for k, v in props do
			s[k] = v
		end
		s.Parent = padre
		s:Play()
		return s
	end
	sonido({ SoundId = "rbxassetid://1" }, rota)
	sonido({ SoundId = "rbxassetid://2", Volume = "fuerte", PlaybackSpeed = true }, pieza(2))
	local humo = W.nuevo("Smoke")
	humo.Parent = rota
	local fuego = W.nuevo("Fire")
	fuego.Size = "enorme"
	fuego.Parent = pieza(3)
	local antes = fallosDelAnfitrion()
	for vuelta = 1, 2 do
		local l = J.sonidos()
		igual(#l, 1, "el sonido sin lugar queda fuera")
		igual(l[1][1], base + 2)
		igual(l[1][3], 0.5, "volumen por defecto")
		igual(l[1][4], 1, "velocidad por defecto")
		local h = J.humos()
		igual(#h, 1, "el humo sin lugar queda fuera")
		igual(h[1][1].X, 3)
		igual(h[1][2], 5, "tamaño por defecto")
		-- CFrame, Volume and PlaybackSpeed of the sounds; CFrame and Size of the emitters: once.
		igual(fallosDelAnfitrion(), antes + 5, "vuelta " .. vuelta)
	end
end)

caso("perfil", function()
	local J, W = nuevoJuego()
	igual(J.perfil(), "", "sin medir no hay nada")
	igual(W.perfil, nil, "leer no enciende la medida")
	igual(J.perfil(true), "")
	for _ = 1, 3 do
		J.paso(DT, 0, 0)
	end
	local texto = J.perfil()
	local claves = {}
	for linea in string.gmatch(texto, "[^\n]+") do
		local s, clave = string.match(linea, "^ *(%d+%.%d%d%d) s  (.+)$")
		cierto(s, "formato de la línea: " .. linea)
		claves[clave] = true
	end
	cierto(claves["(todo W.paso)"], "el paso del mundo")
	cierto(claves["(cámara, muñecos y volcar)"], "cámara y volcado")
	cierto(claves["Camara.actualizar"], "las funciones de los módulos")
	igual(J.perfil(), "", "se vacía tras leerlo")
	J.paso(DT, 0, 0)
	cierto(string.find(J.perfil(), "(todo W.paso)", 1, true), "sigue midiendo")
end)
